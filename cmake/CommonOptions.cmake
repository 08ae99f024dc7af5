# Language level and warnings shared by every target of the project.
add_library(tunescout_options INTERFACE)
target_compile_features(tunescout_options INTERFACE cxx_std_20)
target_compile_options(tunescout_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
set(CMAKE_CXX_EXTENSIONS OFF)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)

# The test command builds the project a second time with these on (build-asan/):
# memory errors, leaks and undefined behaviour then end the program that has
# them, so any report fails its test.
option(TUNESCOUT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(TUNESCOUT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # GCC's maybe-uninitialized analysis misreads the instrumented code (std::regex
  # here); the plain build keeps the warning.
  add_compile_options(-Wno-maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz targets of fuzz/ (build-fuzz/, clang only): every library is built
# with libFuzzer's coverage hooks, AddressSanitizer and UBSan, so a target finds
# its way into the parsers it feeds and stops at the first fault.
option(TUNESCOUT_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(TUNESCOUT_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(TUNESCOUT_FUZZ)
  message(WARNING "TUNESCOUT_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++); the fuzz targets are left out")
endif()
