# mm_module(<name> [SOURCES ...] [HEADERS ...] [INTERNAL ...] [DEPS ...] [SYSTEM_DEPS ...] [BACKEND])
# One library per module; DEPS is the list of modules it may use, and the ModuleDependencies test holds
# every include of its files to that list (see mm_write_module_rules below). A header belongs to the
# source of the same name; HEADERS names the others where a folder holds several modules, and a module
# with HEADERS and no SOURCES is header-only (an INTERFACE library). INTERNAL headers, and every header
# of a BACKEND module, are the engine's own: no platform or game file includes them.
set(MM_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND MM_WARNINGS -Wshadow=local
       -Wno-restrict)  # g++ 12 reports false -Wrestrict positives in std::string at -O3
endif()  # clang has no -Wshadow=local: its -Wshadow also flags constructor parameters named as fields
if(MM_WERROR)
  list(APPEND MM_WARNINGS -Werror)
endif()

function(mm_warnings target)
  target_compile_options(${target} PRIVATE ${MM_WARNINGS})
endfunction()

# Precompiled headers: the standard library and GLM headers nearly every source includes, compiled once
# by mm_pch and reused by every module; the tests' mm_test_pch adds GoogleTest. Only outside headers go
# in: a change to our own headers never rebuilds the lot.
# g++ 12 loses libstdc++'s own diagnostic pragmas in a precompiled header (mended in g++ 13): from -O2 on,
# the false -Wstringop-overflow / -Warray-bounds reports those pragmas hide would stop the build. So the
# optimised builds of g++ 12 go without.
set(mm_pch_default ON)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(mm_pch_default OFF)
endif()
option(MM_PCH "Precompile the standard, GLM and GoogleTest headers most sources include" ${mm_pch_default})
set(MM_PCH_HEADERS <algorithm> <array> <cmath> <coroutine> <cstdint> <functional> <map> <memory> <optional>
    <sstream> <string> <string_view> <unordered_map> <utility> <vector>
    <glm/geometric.hpp> <glm/gtc/quaternion.hpp> <glm/mat4x4.hpp> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp>)

# Unity build: the sources of each module and test compile as one batch, so the headers they share are
# read and their inline code generated once per target rather than once per source (a quarter less work
# under the sanitizers than batches of eight). A name with internal linkage (anonymous namespace, static)
# must then be unique within its target: the sources after it see it. -DMM_UNITY=OFF compiles every
# source on its own (quicker rebuilds while editing one).
option(MM_UNITY "Compile each target's sources as one batch (unity build)" ON)

# mm_batched(<target>): the target's sources compile as one unity batch when MM_UNITY is on.
function(mm_batched target)
  if(MM_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  endif()
endfunction()

# mm_pch_owner(<name> HEADERS ... DEPS ...): the target that compiles one precompiled header.
function(mm_pch_owner name)
  cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
  if(NOT MM_PCH)
    return()
  endif()
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/Precompiled.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
  mm_warnings(${name})
endfunction()

# mm_compiles_with_sdl(<out> <target>): whether the compile flags of SDL's (or GIO's, -pthread) pkg-config reach target,
# directly or through the public dependencies of its dependencies.
function(mm_compiles_with_sdl out target)
  get_target_property(queue ${target} LINK_LIBRARIES)
  set(seen "")
  set(found FALSE)
  while(queue)
    list(POP_FRONT queue lib)
    if(lib IN_LIST seen OR lib MATCHES "^\\$<LINK_ONLY:")
      continue()
    endif()
    list(APPEND seen "${lib}")
    if(lib MATCHES "^PkgConfig::(SDL2|GIO)")
      set(found TRUE)
      break()
    endif()
    if(TARGET ${lib})
      get_target_property(next ${lib} INTERFACE_LINK_LIBRARIES)
      if(next)
        list(APPEND queue ${next})
      endif()
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# mm_precompiled(<target> <owner>): target reuses owner's precompiled header. Call it after the target's
# links are set. Targets compiled with SDL's flags go without: SDL adds -D_REENTRANT, and g++ refuses a
# header precompiled under other macros. (In a unity build each of them is one batch anyway.)
function(mm_precompiled target owner)
  if(NOT MM_PCH)
    return()
  endif()
  mm_compiles_with_sdl(with_sdl ${target})
  if(NOT with_sdl)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()

function(mm_module name)
  cmake_parse_arguments(ARG "BACKEND" "" "SOURCES;HEADERS;INTERNAL;DEPS;SYSTEM_DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES} ${ARG_HEADERS} ${ARG_INTERNAL})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_SYSTEM_DEPS})
    mm_warnings(${name})
    mm_precompiled(${name} mm_pch)
    mm_batched(${name})
  else()
    add_library(${name} INTERFACE ${ARG_HEADERS} ${ARG_INTERNAL})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
  endif()
  set(backend "")
  if(ARG_BACKEND)
    set(backend BACKEND)
  endif()
  mm_record_rules(${name} module FILES ${ARG_SOURCES} ${ARG_HEADERS} ${ARG_INTERNAL} INTERNAL ${ARG_INTERNAL}
                  DEPS ${ARG_DEPS} SYSTEM_DEPS ${ARG_SYSTEM_DEPS} ${backend})
endfunction()

# mm_executable(<name> SOURCES ... DEPS ...): a program; it may use every module it links.
function(mm_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  mm_warnings(${name})
  mm_precompiled(${name} mm_pch)
  mm_record_rules(${name} program FILES ${ARG_SOURCES} DEPS ${ARG_DEPS})
endfunction()

# Module rules. Every mm_module, mm_executable and mm_test records its folder, files and DEPS here; at the
# end of the configuration mm_write_module_rules writes them to ModuleRules.cmake in the build folder,
# which cmake/CheckModuleDependencies.cmake (the ModuleDependencies test) reads.
function(mm_record_rules name kind)
  cmake_parse_arguments(ARG "BACKEND" "" "FILES;INTERNAL;DEPS;SYSTEM_DEPS" ${ARGN})
  set(files "")
  foreach(f IN LISTS ARG_FILES)
    get_filename_component(f "${f}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND files "${f}")
  endforeach()
  set(internal "")
  foreach(f IN LISTS ARG_INTERNAL)
    get_filename_component(f "${f}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND internal "${f}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY MM_RULE_TARGETS ${name})
  set_property(GLOBAL PROPERTY MM_RULE_${name}_KIND ${kind})
  set_property(GLOBAL PROPERTY MM_RULE_${name}_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL PROPERTY MM_RULE_${name}_FILES ${files})
  set_property(GLOBAL PROPERTY MM_RULE_${name}_INTERNAL ${internal})
  set_property(GLOBAL PROPERTY MM_RULE_${name}_DEPS ${ARG_DEPS})
  set_property(GLOBAL PROPERTY MM_RULE_${name}_SYSTEM_DEPS ${ARG_SYSTEM_DEPS})
  set_property(GLOBAL PROPERTY MM_RULE_${name}_BACKEND ${ARG_BACKEND})
endfunction()

# mm_game_order(<module>...): the game's modules, lowest first; a game module may use only those before it.
function(mm_game_order)
  set_property(GLOBAL PROPERTY MM_RULE_GAME_ORDER ${ARGN})
endfunction()

function(mm_write_module_rules)
  get_property(targets GLOBAL PROPERTY MM_RULE_TARGETS)
  get_property(order GLOBAL PROPERTY MM_RULE_GAME_ORDER)
  set(out "# Generated by mm_write_module_rules (cmake/Modules.cmake): do not edit.\n")
  string(APPEND out "set(MM_ROOT \"${PROJECT_SOURCE_DIR}\")\nset(MM_BUILD \"${PROJECT_BINARY_DIR}\")\n")
  string(APPEND out "set(MM_TARGETS \"${targets}\")\nset(MM_GAME_ORDER \"${order}\")\n")
  foreach(t IN LISTS targets)
    foreach(key KIND DIR FILES INTERNAL DEPS SYSTEM_DEPS BACKEND)
      get_property(v GLOBAL PROPERTY MM_RULE_${t}_${key})
      string(APPEND out "set(MM_${t}_${key} \"${v}\")\n")
    endforeach()
    # The folders its own quoted includes are looked up in (a test may add one of another test folder).
    get_target_property(dirs ${t} INCLUDE_DIRECTORIES)
    if(NOT dirs)
      get_target_property(dirs ${t} INTERFACE_INCLUDE_DIRECTORIES)
    endif()
    if(NOT dirs)
      set(dirs "")
    endif()
    string(APPEND out "set(MM_${t}_INCLUDES \"${dirs}\")\n")
  endforeach()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/ModuleRules.cmake CONTENT "${out}" @ONLY)
endfunction()
cmake_language(DEFER CALL mm_write_module_rules)

# mm_test(<name> SOURCES ... DEPS ...): one GoogleTest executable registered with CTest.
function(mm_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  mm_warnings(${name})
  mm_precompiled(${name} mm_test_pch)
  mm_batched(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "MM_TEST=1")
  mm_record_rules(${name} test FILES ${ARG_SOURCES} DEPS ${ARG_DEPS})
endfunction()
