# Each folder of tests/ is a GoogleTest program, and each script under tests/scripts/ is a test of its own.

find_package(GTest)
if(NOT GTest_FOUND)
    return() # A player needs no tests.
endif()
include(GoogleTest)
set(tests "${PROJECT_SOURCE_DIR}/tests")

glob_sources(sources tests/support)
add_library(test_support STATIC ${sources})
target_include_directories(test_support PUBLIC tests)
target_link_libraries(test_support PUBLIC drive GTest::gtest_main)
target_compile_definitions(test_support PUBLIC
    VELLAMORE_DATA_DIR="${data_dir}" VELLAMORE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

foreach(folder IN LISTS layers ITEMS assets tools)
    glob_sources(sources tests/${folder})
    if(sources)
        add_executable(test_${folder} ${sources})
        target_link_libraries(test_${folder} PRIVATE test_support PkgConfig::machine)
        add_dependencies(test_${folder} data)
        gtest_discover_tests(test_${folder} TEST_PREFIX ${folder}/ DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
    endif()
endforeach()

# A script may ask for "# seeds: 1 2 3" and "# system: ios". Those in a folder called parts/ are only included.
file(GLOB_RECURSE scripts CONFIGURE_DEPENDS RELATIVE "${tests}" "${tests}/scripts/*.drive")
list(FILTER scripts EXCLUDE REGEX "/parts/")
foreach(script IN LISTS scripts)
    string(REGEX REPLACE "\\.drive$" "" name "${script}")
    add_test(NAME ${name} COMMAND bash "${tests}/run_script.sh" $<TARGET_FILE:vellamore-drive> "${tests}/${script}"
                                  "${CMAKE_BINARY_DIR}/played/${name}")
endforeach()

file(GLOB shell_tests CONFIGURE_DEPENDS "${tests}/shell/*.sh")
foreach(script IN LISTS shell_tests)
    cmake_path(GET script STEM name)
    add_test(NAME shell/${name} COMMAND bash "${script}" "${CMAKE_BINARY_DIR}" WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
endforeach()
