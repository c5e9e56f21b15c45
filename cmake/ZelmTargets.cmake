# One library per subsystem folder. A library links only what it declares,
# so a lower layer that reaches into a higher one fails at link time.

set(ZELM_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wimplicit-fallthrough -Wformat=2 -Winvalid-pch)

# Two shared precompiled headers: one for non-GUI layers, one for GUI layers.
# Targets reuse them, so the heavy Qt headers are parsed twice per build.
function(zelm_pch_base NAME HEADER)
  add_library(${NAME} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_stub.cpp)
  target_link_libraries(${NAME} PUBLIC ${ARGN})
  target_compile_options(${NAME} PRIVATE ${ZELM_WARNINGS})
  target_precompile_headers(${NAME} PRIVATE ${HEADER})
endfunction()

zelm_pch_base(zelm_pch_core ${CMAKE_SOURCE_DIR}/cmake/pch_core.h Qt6::Core)
zelm_pch_base(zelm_pch_gui ${CMAKE_SOURCE_DIR}/cmake/pch_gui.h Qt6::Widgets
              Qt6::PrintSupport Qt6::Network)

# zelm_library(<folder> [GUI] DEPENDS <targets...>)
# Sources are every .cpp/.h in src/<folder>; the target is zelm_<folder>.
function(zelm_library FOLDER)
  cmake_parse_arguments(ARG "GUI" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE SOURCES CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${FOLDER}/*.cpp ${CMAKE_SOURCE_DIR}/src/${FOLDER}/*.h)
  # An executable's entry stays out of its folder's library.
  list(FILTER SOURCES EXCLUDE REGEX "/main\\.cpp$")
  # A layer whose folder has no sources yet is not built.
  if(NOT SOURCES)
    return()
  endif()
  add_library(zelm_${FOLDER} STATIC ${SOURCES})
  target_include_directories(zelm_${FOLDER} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(zelm_${FOLDER} PUBLIC ${ARG_DEPENDS})
  target_compile_options(zelm_${FOLDER} PRIVATE ${ZELM_WARNINGS})
  if(ARG_GUI)
    target_link_libraries(zelm_${FOLDER} PUBLIC Qt6::Widgets Qt6::PrintSupport Qt6::Network)
    target_precompile_headers(zelm_${FOLDER} REUSE_FROM zelm_pch_gui)
  else()
    target_precompile_headers(zelm_${FOLDER} REUSE_FROM zelm_pch_core)
  endif()
endfunction()

# zelm_tests(<folder> [GUI] DEPENDS <targets...>)
# One test executable per subsystem; CTest sees every test case on its own.
function(zelm_tests FOLDER)
  cmake_parse_arguments(ARG "GUI" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE SOURCES CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/tests/${FOLDER}/*.cpp ${CMAKE_SOURCE_DIR}/tests/${FOLDER}/*.h)
  if(NOT SOURCES)
    return()
  endif()
  set(NAME test_${FOLDER})
  if(ARG_GUI)
    set(MAIN zelm_test_main_gui)
  else()
    set(MAIN zelm_test_main_core)
  endif()
  add_executable(${NAME} ${SOURCES})
  target_link_libraries(${NAME} PRIVATE ${ARG_DEPENDS} zelm_test_support ${MAIN}
                        GTest::gtest GTest::gmock Qt6::Test)
  target_compile_options(${NAME} PRIVATE ${ZELM_WARNINGS})
  if(ARG_GUI)
    target_precompile_headers(${NAME} REUSE_FROM zelm_pch_gui)
  else()
    target_precompile_headers(${NAME} REUSE_FROM zelm_pch_core)
  endif()
  gtest_discover_tests(${NAME} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                       DISCOVERY_MODE PRE_TEST)
endfunction()
