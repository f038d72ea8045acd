# Band renderer benchmark: the overall sheet of a large school laid out and written as PDF.
add_executable(bench_render ${CMAKE_CURRENT_LIST_DIR}/bench_render.cpp)
target_link_libraries(bench_render PRIVATE torvik_reports benchmark::benchmark)
target_include_directories(bench_render PRIVATE ${CMAKE_SOURCE_DIR}/tests/reports/render)
target_compile_definitions(bench_render PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
