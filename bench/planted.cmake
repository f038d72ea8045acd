# bench_plant: writes the planted schools (their library, torvik_plant, is in tests/support/planted) into
# school databases and FET files; solve/run_planted_bench.sh times torvik-cli and fet-cl on them.
# bench/CMakeLists.txt includes this file.
add_executable(bench_plant ${CMAKE_CURRENT_LIST_DIR}/planted/plant.cpp)
target_link_libraries(bench_plant PRIVATE torvik_plant torvik_runtestsupport Qt6::Core)
