# Overall-sheet export benchmark; bench/CMakeLists.txt includes this file.
add_executable(export_bench ${CMAKE_CURRENT_LIST_DIR}/export_bench.cpp)
target_link_libraries(export_bench PRIVATE torvik_reports benchmark::benchmark)
target_compile_definitions(export_bench PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
