# Engine benchmarks: primitives, loading, the driver and the completion search on the planted schools of
# torvik_schoolgen (tests/support/schools); bench/CMakeLists.txt includes this file.

foreach(program bench_primitives bench_load bench_driver bench_complete bench_diagnostics)
  add_executable(${program} ${CMAKE_CURRENT_LIST_DIR}/${program}.cpp)
  target_link_libraries(${program} PRIVATE torvik_schoolgen torvik_enginetest benchmark::benchmark)
endforeach()

# The exact stage alone on the planted schools.
add_executable(bench_exact ${CMAKE_CURRENT_LIST_DIR}/bench_exact.cpp)
target_link_libraries(bench_exact PRIVATE torvik_schoolgen torvik_plant torvik_enginetest)
target_include_directories(bench_exact PRIVATE ${CMAKE_SOURCE_DIR}/core/engine)
