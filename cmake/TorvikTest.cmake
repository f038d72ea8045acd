# add_torvik_test(NAME SOURCES src... LIBS lib...): one Qt Test executable registered with CTest,
# run headless with its own settings folder so no test touches the user's configuration.
set(TORVIK_TEST_RUNTIME_DIR "${CMAKE_BINARY_DIR}/test-runtime")
file(MAKE_DIRECTORY "${TORVIK_TEST_RUNTIME_DIR}")
file(CHMOD "${TORVIK_TEST_RUNTIME_DIR}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

function(add_torvik_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
  target_compile_definitions(${name} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER
    TORVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  if(TORVIK_SANITIZE)
    # A test's own code is glue around the libraries it drives; unoptimised it compiles in two thirds of
    # the time under the sanitizers (a test that searches asks for the optimiser back).
    target_compile_options(${name} PRIVATE -O0)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name};XDG_RUNTIME_DIR=${TORVIK_TEST_RUNTIME_DIR};TORVIK_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output")
endfunction()
