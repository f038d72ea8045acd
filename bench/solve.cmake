# torvik-cli solve on generated planted schools: bench_write_school writes them into database files and
# solve/run_solve_bench.sh times the command on each. bench/CMakeLists.txt includes this file.
add_executable(bench_write_school ${CMAKE_CURRENT_LIST_DIR}/solve/write_school.cpp)
target_link_libraries(bench_write_school PRIVATE torvik_schoolgen torvik_runtestsupport Qt6::Core)
