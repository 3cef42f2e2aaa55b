# Compiler settings shared by every target of the project.
#
# The engine's arithmetic is fixed operation by operation in single precision, so
# contraction into fused multiply-add and every fast-math relaxation stay off.

set(KOVRA_SANITIZER "" CACHE STRING "Sanitizer build: empty, 'address' (with undefined) or 'thread'")
option(KOVRA_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
option(KOVRA_TESTS "Build the tests, the test host and the benchmark program" ON)
if(KOVRA_FUZZ AND NOT KOVRA_TESTS)
  message(FATAL_ERROR "KOVRA_FUZZ builds fuzz tests: it needs KOVRA_TESTS")
endif()

add_compile_options(-ffp-contract=off -fno-fast-math)
add_compile_options(-Wall -Wextra)

if(KOVRA_SANITIZER STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(KOVRA_SANITIZER STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT KOVRA_SANITIZER STREQUAL "")
  message(FATAL_ERROR "Unknown KOVRA_SANITIZER '${KOVRA_SANITIZER}'")
endif()

if(KOVRA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KOVRA_FUZZ needs clang")
  endif()
  # Everything is instrumented for coverage; only the fuzz targets link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings of the project's own code; third-party sources get their own, quieter flags.
set(KOVRA_WARNINGS -Wshadow -Wconversion -Wno-sign-conversion -Wdouble-promotion)
