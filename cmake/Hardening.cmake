# SPDX-License-Identifier: MIT
#
# Hardening as the OpenSSF Compiler Options Hardening Guide for C and C++
# gives it: position-independent executables, -fstack-protector-strong,
# _FORTIFY_SOURCE=3 (2 where the compiler cannot size objects at run time),
# -fstack-clash-protection, control-flow protection on x86 and arm64, full
# RELRO with immediate binding, a stack that cannot be executed, no loading
# with dlopen, and only the libraries the program names itself.  Each is
# added only where the compiler and linker take it and the flags this build
# was given say nothing of it, so that a choice made in CXXFLAGS or LDFLAGS
# stands as it is.  A build of type None, the one a distribution makes with
# its own flags (dpkg-buildflags, say), is given none of them: its flags
# are all it gets.
# CMake reads no CPPFLAGS; give them in CXXFLAGS, as Debian's tools do.

if(CMAKE_BUILD_TYPE STREQUAL "None")
	return()
endif()

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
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

# Adds a compiler option where the compiler takes it and the given compile
# flags do not match pattern, which would decide it already.
function(hardening_compile_option option pattern)
	string(MAKE_C_IDENTIFIER "BRIDGE_FALL_CHECK_COMPILES${option}" result)
	if(NOT hardening_compile_flags MATCHES "${pattern}")
		check_cxx_compiler_flag(${option} ${result})
		if(${result})
			target_compile_options(project_options INTERFACE
				${option})
		endif()
	endif()
endfunction()

hardening_compile_option(-fstack-clash-protection "stack-clash-protection")
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$")
	hardening_compile_option(-fcf-protection=full "-fcf-protection")
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
	hardening_compile_option(-mbranch-protection=standard
		"-mbranch-protection")
endif()

# The C library's checks need optimisation, without which it warns; some
# compilers define the macro themselves.  Level 3 needs the compiler to
# size objects at run time.
check_cxx_source_compiles([=[
#ifdef _FORTIFY_SOURCE
#error _FORTIFY_SOURCE is set already
#endif
int main() { return 0; }
]=] BRIDGE_FALL_CHECK_FORTIFY_UNSET)
check_cxx_source_compiles([=[
#if !defined(__has_builtin) || !__has_builtin(__builtin_dynamic_object_size)
#error objects cannot be sized at run time
#endif
int main() { return 0; }
]=] BRIDGE_FALL_CHECK_HAVE_FORTIFY_3)
if(BRIDGE_FALL_CHECK_HAVE_FORTIFY_3)
	set(hardening_fortify_level 3)
else()
	set(hardening_fortify_level 2)
endif()
if(BRIDGE_FALL_CHECK_FORTIFY_UNSET
   AND NOT hardening_compile_flags MATCHES "_FORTIFY_SOURCE")
	target_compile_definitions(project_options INTERFACE
		$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=${hardening_fortify_level}>)
endif()

# Adds a linker option where the linker takes it and no word of the given
# link flags matches pattern, which would decide it already.
function(hardening_link_option option pattern)
	string(MAKE_C_IDENTIFIER "BRIDGE_FALL_CHECK_LINKS${option}" result)
	if(NOT hardening_link_flags MATCHES "${pattern}")
		check_linker_flag(CXX "LINKER:${option}" ${result})
		if(${result})
			target_link_options(project_options INTERFACE
				"LINKER:${option}")
		endif()
	endif()
endfunction()

hardening_link_option(-z,relro "relro")
hardening_link_option(-z,now "-z[, ]*(now|lazy)")
hardening_link_option(-z,noexecstack "execstack")
hardening_link_option(-z,nodlopen "dlopen")
hardening_link_option(--no-copy-dt-needed-entries "copy-dt-needed-entries")
