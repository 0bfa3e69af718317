# mm_module(<name> SOURCES ... [DEPS ...] [SYSTEM_DEPS ...])
# One static library per module; DEPS is the list of modules it may use.
set(MM_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wno-missing-field-initializers
    -Wno-restrict)  # g++ 12 reports false -Wrestrict positives in std::string at -O3
if(MM_WERROR)
  list(APPEND MM_WARNINGS -Werror)
endif()

function(mm_warnings target)
  target_compile_options(${target} PRIVATE ${MM_WARNINGS})
endfunction()

function(mm_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SYSTEM_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_SYSTEM_DEPS})
  mm_warnings(${name})
endfunction()

# mm_test(<name> SOURCES ... DEPS ...): one GoogleTest executable registered with CTest.
function(mm_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  mm_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "MM_TEST=1")
endfunction()
