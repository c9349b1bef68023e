# Release builds carry the hardening a distribution expects of a program it ships: fortified
# C library calls, a stack protector, relocations made read-only and bound at start, and a
# position-independent executable. Debug builds stay without them (fortification needs the
# optimiser), and so do the sanitizer and fuzzing builds, whose own checks they would blunt.
# A Windows program gets what its loader offers instead of RELRO, which its linker refuses:
# address space randomisation with 64-bit entropy and a stack and heap that do not execute.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(release_build "$<NOT:$<CONFIG:Debug>>")
add_compile_options("$<${release_build}:-U_FORTIFY_SOURCE>" "$<${release_build}:-D_FORTIFY_SOURCE=2>"
                    "$<${release_build}:-fstack-protector-strong>")
if(WIN32)
  # mingw-w64's fortified calls and stack checks live in libssp
  add_link_options("$<${release_build}:-fstack-protector-strong>"
                   "LINKER:--dynamicbase,--nxcompat,--high-entropy-va")
else()
  add_link_options("$<${release_build}:LINKER:-z,relro,-z,now>")
endif()
