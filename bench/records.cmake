# Record list benchmark: the lists and pickers of a 400-class, 400-teacher school; bench/CMakeLists.txt
# includes this file.
add_executable(records_bench ${CMAKE_CURRENT_LIST_DIR}/records_bench.cpp)
target_link_libraries(records_bench PRIVATE torvik_store benchmark::benchmark)
target_compile_definitions(records_bench PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
