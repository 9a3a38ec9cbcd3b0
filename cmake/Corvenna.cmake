# Helpers shared by the build files of the tree.

# cv_library(NAME DIR): a static library of every .cpp in DIR (backends and
# main excluded).
function(cv_library name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  list(FILTER srcs EXCLUDE REGEX "/(main|backend_[a-z_]+)\\.cpp$")
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# cv_gtest(NAME SOURCES... LIBS libs...): a GoogleTest binary registered with CTest.
# Each test process runs in a fresh temporary working folder (tests/support/test_main.cpp).
function(cv_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TARGET cv_test_main)
    add_library(cv_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
    target_link_libraries(cv_test_main PUBLIC GTest::gtest)
    target_include_directories(cv_test_main PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock cv_test_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    CV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Test names without printed parameter values: a case's name is its own
  # (tests/support/cases.h), the same on every build, for --rerun-failed.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES NO_PRETTY_TYPES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()
