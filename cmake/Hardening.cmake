# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening Debian builds its packages with, as dpkg-buildflags gives it
# on Debian 12: stack protector, format checks, fortified libc calls,
# position-independent executables, read-only relocations bound at start-up.
# Only where the target is ELF with a GNU-style compiler: other targets (a
# Windows cross build) have their own.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

option(SKARNEL_HARDENING "Build with Debian's hardening flags (stack protector, fortify, PIE, RELRO, BIND_NOW)" ON)
if(NOT SKARNEL_HARDENING OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux"
   OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()

check_cxx_compiler_flag(-fstack-protector-strong SKARNEL_HAVE_STACK_PROTECTOR)
if(SKARNEL_HAVE_STACK_PROTECTOR)
  add_compile_options(-fstack-protector-strong)
endif()
add_compile_options(-Wformat -Werror=format-security)
# Fortified calls need the optimiser; glibc warns about them in an unoptimised build.
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_link_options(LINKER:-z,relro LINKER:-z,now)
