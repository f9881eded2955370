# SPDX-License-Identifier: MIT
#
# What is installed, the Debian package CPack makes of it, and the source
# release.

# The manual page and the changelog carry no name or time stamp of the
# build and are installed compressed, as Debian policy asks: gzip -9n.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
# The manual page is dated as the latest entry of the changelog is, whose
# closing line ends in a date as RFC 5322 writes it.
file(STRINGS ${PROJECT_SOURCE_DIR}/changelog changelog_dates
	REGEX "^ -- .*  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+ ")
list(GET changelog_dates 0 latest)
string(REGEX REPLACE ".*, ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) .*"
	"\\3;\\2;\\1" latest "${latest}")
list(GET latest 0 year)
list(GET latest 1 month_name)
list(GET latest 2 day)
# Month and day in two digits: the last two of 101 to 112, and of 101 to 131.
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${month_name} month)
math(EXPR month "${month} + 101")
math(EXPR day "${day} + 100")
string(SUBSTRING ${month} 1 2 month)
string(SUBSTRING ${day} 1 2 day)
set(MANUAL_DATE ${year}-${month}-${day})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
	${PROJECT_SOURCE_DIR}/changelog)
configure_file(bridge-fall-check.1.in bridge-fall-check.1 @ONLY)
add_custom_command(
	OUTPUT bridge-fall-check.1.gz
	COMMAND ${GZIP_EXECUTABLE} -9 -n -f -k bridge-fall-check.1
	DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/bridge-fall-check.1
	COMMENT "Compressing the manual page")
add_custom_command(
	OUTPUT changelog.gz
	COMMAND ${GZIP_EXECUTABLE} -9 -n -c ${PROJECT_SOURCE_DIR}/changelog
		> changelog.gz
	DEPENDS ${PROJECT_SOURCE_DIR}/changelog
	COMMENT "Compressing the changelog")
add_custom_target(documents ALL
	DEPENDS
		${CMAKE_CURRENT_BINARY_DIR}/bridge-fall-check.1.gz
		${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)

# Directories are made 0755 whatever the umask, files get their modes from
# the install rules: 0755 for the program, 0644 for the rest.  CMake makes
# the directories it installs into with the umask applied, so those that do
# not exist yet are made first, here, and given their mode.  A whole
# install, the one that writes install_manifest.txt, adds those it made to
# install_directories.txt beside it, for an uninstall to remove.
set(install_directories
	${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_DOCDIR})
string(CONFIGURE [=[
set(record "@PROJECT_BINARY_DIR@/install_directories.txt")
foreach(directory IN ITEMS @install_directories@)
	if(NOT IS_ABSOLUTE "${directory}")
		set(directory "${CMAKE_INSTALL_PREFIX}/${directory}")
	endif()
	string(REPLACE "/" ";" parts "${directory}")
	set(path "$ENV{DESTDIR}")
	foreach(part IN LISTS parts)
		if(part STREQUAL "")
			continue()
		endif()
		string(APPEND path "/${part}")
		if(NOT IS_DIRECTORY "${path}")
			file(MAKE_DIRECTORY "${path}")
			file(CHMOD "${path}" PERMISSIONS
				OWNER_READ OWNER_WRITE OWNER_EXECUTE
				GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
			if(NOT CMAKE_INSTALL_COMPONENT)
				file(APPEND "${record}" "${path}\n")
			endif()
		endif()
	endforeach()
endforeach()
]=] make_install_directories @ONLY)
install(CODE "${make_install_directories}" COMPONENT bridge-fall-check)

# Everything installed is in one component, which the tests install on
# their own without touching the record of a whole install.
install(TARGETS bridge-fall-check COMPONENT bridge-fall-check)
# A stripped program loses the compilers' .comment and .note sections too,
# as Debian's own packages do.
string(CONFIGURE [=[
if(CMAKE_INSTALL_DO_STRIP)
	execute_process(
		COMMAND "@CMAKE_OBJCOPY@" --remove-section=.comment
			--remove-section=.note
			"$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_BINDIR@/bridge-fall-check"
		COMMAND_ERROR_IS_FATAL ANY)
endif()
]=] remove_compiler_notes @ONLY)
install(CODE "${remove_compiler_notes}" COMPONENT bridge-fall-check)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/bridge-fall-check.1.gz
	DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
	COMPONENT bridge-fall-check)
install(FILES
		${PROJECT_SOURCE_DIR}/packaging/copyright
		${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
	DESTINATION ${CMAKE_INSTALL_DOCDIR}
	COMPONENT bridge-fall-check)

# Whoever publishes a package gives the Maintainer field:
# -DCPACK_PACKAGE_CONTACT="Name <address>".
set(CPACK_PACKAGE_CONTACT
	"Placeholder Maintainer: give CPACK_PACKAGE_CONTACT <maintainer@invalid>"
	CACHE STRING "The Maintainer of the Debian package: Name <address>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
	"check whether a free fall of whole seconds fits under a bridge")
set(CPACK_PACKAGE_DESCRIPTION [=[
An interactive console program that asks for a whole number of seconds and
the height of a bridge in metres. It works out the distance a body let go
from rest has fallen at every whole second from 0 through that number,
0.5 x 9.8 x t x t in IEEE double precision, and says so when one of those
distances is greater than the height.]=])
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageModes.cmake)
# CPack installs the one component, so that making a package leaves the
# record of a whole install, install_manifest.txt, as it was.
set(CPACK_INSTALL_CMAKE_PROJECTS
	"${PROJECT_BINARY_DIR};${PROJECT_NAME};bridge-fall-check;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package is for the target's Debian architecture, which the tests
# check it names.
find_program(DPKG_ARCHITECTURE_EXECUTABLE dpkg-architecture)
if(CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
	set(package_architecture ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
elseif(DPKG_ARCHITECTURE_EXECUTABLE)
	if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE)
		set(target_option -t ${CMAKE_LIBRARY_ARCHITECTURE})
	endif()
	execute_process(
		COMMAND ${DPKG_ARCHITECTURE_EXECUTABLE} ${target_option}
			-qDEB_HOST_ARCH
		OUTPUT_VARIABLE package_architecture
		OUTPUT_STRIP_TRAILING_WHITESPACE
		ERROR_QUIET)
	if(CMAKE_CROSSCOMPILING)
		set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${package_architecture})
	endif()
endif()

# The package's data archive is compressed as dpkg compresses by default.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# cpack and the package target make the Debian package alone.
set(CPACK_GENERATOR DEB)

include(CPack)

# The source release, NAME-VERSION.tar.gz holding NAME-VERSION/: the files
# of the commit checked out, exactly as git tracks them, with its time as
# theirs, so that the same commit gives the same tarball byte for byte.
# It is written to the build folder, wherever that is.
set(release ${PROJECT_NAME}-${PROJECT_VERSION})
set(release_command "")
find_package(Git)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
	set(release_command ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR}
		archive --format=tar.gz --prefix=${release}/
		-o ${PROJECT_BINARY_DIR}/${release}.tar.gz HEAD)
	add_custom_target(dist
		COMMAND ${release_command}
		COMMENT "Making ${release}.tar.gz from git"
		VERBATIM)
endif()
# CPack's own source packages take all that the source folder holds, build
# folders and the packages in them included, so the configuration that
# cpack reads for a source package, as the package_source target runs it,
# makes this same release instead, or stops where there is none to make.
set(release_words "")
foreach(word IN LISTS release_command)
	string(APPEND release_words " [==[${word}]==]")
endforeach()
configure_file(cmake/CPackSourceConfig.cmake.in
	${CPACK_SOURCE_OUTPUT_CONFIG_FILE} @ONLY)
