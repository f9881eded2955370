# SPDX-License-Identifier: MIT
#
# Run by CPack once the files are staged: every directory of the package is
# 0755, whatever the umask of whoever made it.
file(GLOB_RECURSE staged LIST_DIRECTORIES true
	"${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(path IN LISTS staged)
	if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
		file(CHMOD "${path}" PERMISSIONS
			OWNER_READ OWNER_WRITE OWNER_EXECUTE
			GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
	endif()
endforeach()
