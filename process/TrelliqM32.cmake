# Building i386 code for the DSP servers with the host's compiler: -m32 with SSE2 arithmetic, no
# fused multiply-add, and none of the sanitizer flags of the asan preset (there are no 32-bit
# sanitizer runtimes to link, and the i386 programs run under qemu-i386 anyway).
include_guard(GLOBAL)
include(CheckCXXSourceCompiles)

if(NOT DEFINED TQ_HAVE_M32)
  set(CMAKE_REQUIRED_FLAGS "-m32")
  set(CMAKE_REQUIRED_LINK_OPTIONS "-m32")
  check_cxx_source_compiles("#include <vector>\nint main() { std::vector<int> v(1); return v[0]; }" TQ_HAVE_M32)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(NOT TQ_HAVE_M32)
    message(WARNING "No -m32 toolchain (gcc-multilib, g++-multilib): the i386 DSP-server builds are skipped")
  endif()
endif()

# Removes the sanitizer flags from the calling folder's flags, so its targets are built without them.
macro(tq_m32_strip_sanitizers)
  foreach(tq_var CMAKE_C_FLAGS CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS CMAKE_SHARED_LINKER_FLAGS
                 CMAKE_MODULE_LINKER_FLAGS)
    foreach(tq_cfg "" _DEBUG _RELEASE _RELWITHDEBINFO _MINSIZEREL)
      string(REGEX REPLACE "-f(no-)?sanitize[^ ]*" "" ${tq_var}${tq_cfg} "${${tq_var}${tq_cfg}}")
    endforeach()
  endforeach()
endmacro()

# Makes TARGET an i386 target. It must link nothing but the system's own 32-bit libraries.
function(tq_m32_target target)
  target_compile_options(${target} PRIVATE -m32 -msse2 -mfpmath=sse -ffp-contract=off ${ARGN})
  target_link_options(${target} PRIVATE -m32)
endfunction()
