# Language level and warnings shared by every target of the project.
add_library(tunescout_options INTERFACE)
target_compile_features(tunescout_options INTERFACE cxx_std_20)
target_compile_options(tunescout_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
set(CMAKE_CXX_EXTENSIONS OFF)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
