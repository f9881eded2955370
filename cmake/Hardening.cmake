# SPDX-License-Identifier: MIT
#
# Hardening as Debian builds its packages: position-independent executables,
# -fstack-protector-strong, _FORTIFY_SOURCE=2, and full RELRO with immediate
# binding.  Each is added only where the flags this build was given say
# nothing of it, so that a choice made in CXXFLAGS or LDFLAGS stands as it
# is.  A build of type None, the one a distribution makes with its own flags
# (dpkg-buildflags, say), is given none of them: its flags are all it gets.
# CMake reads no CPPFLAGS; give them in CXXFLAGS, as Debian's tools do.

if(CMAKE_BUILD_TYPE STREQUAL "None")
	return()
endif()

include(CheckCXXSourceCompiles)
include(CheckPIESupported)

string(TOUPPER "${CMAKE_BUILD_TYPE}" hardening_build_type)
set(hardening_compile_flags
	"${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${hardening_build_type}}")
set(hardening_link_flags
	"${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${hardening_build_type}}")

if(NOT hardening_compile_flags MATCHES "-f(no-)?(pie|PIE|pic|PIC)( |$)"
   AND NOT hardening_link_flags MATCHES "-(no-)?pie( |$)")
	check_pie_supported(LANGUAGES CXX)
	set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

if(NOT hardening_compile_flags MATCHES "-f(no-)?stack-protector")
	target_compile_options(project_options INTERFACE
		-fstack-protector-strong)
endif()

# The C library's checks need optimisation, without which it warns; some
# compilers define the macro themselves.
check_cxx_source_compiles([=[
#ifdef _FORTIFY_SOURCE
#error _FORTIFY_SOURCE is set already
#endif
int main() { return 0; }
]=] BRIDGE_FALL_CHECK_FORTIFY_UNSET)
if(BRIDGE_FALL_CHECK_FORTIFY_UNSET
   AND NOT hardening_compile_flags MATCHES "_FORTIFY_SOURCE")
	target_compile_definitions(project_options INTERFACE
		$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

if(NOT hardening_link_flags MATCHES "relro")
	target_link_options(project_options INTERFACE LINKER:-z,relro)
endif()
if(NOT hardening_link_flags MATCHES "-z[, ]*(now|lazy)")
	target_link_options(project_options INTERFACE LINKER:-z,now)
endif()
