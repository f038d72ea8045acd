#!/usr/bin/python3
# Reads how a workbook prints with the readers a spreadsheet user's tools rely on: openpyxl for .xlsx,
# xlrd for .xls (HEADER, FOOTER and SETUP, which xlrd skips, are the strict inspector's). Prints JSON:
#   {"defaultFont": {"name", "size"}, "sheets": [{"name", "colWidths": {col: characters},
#    "rowHeights": {row: points}, "rowBreaks": [first row of each new page], "merges": [[r0, r1, c0, c1]],
#    "header", "footer", "landscape", "fitWidth", "cells": {"r,c": text}, "fonts": {"r,c": [name, size]},
#    "wrapped": ["r,c"]}]}
# Rows and columns count from 0 in both forms.
import json
import sys


def dump_xlsx(path):
    import openpyxl
    from openpyxl.utils import column_index_from_string

    book = openpyxl.load_workbook(path)
    normal = book._fonts[0]
    out = {"defaultFont": {"name": normal.name, "size": float(normal.sz)}, "sheets": []}
    for ws in book.worksheets:
        sheet = {
            "name": ws.title,
            "colWidths": {str(column_index_from_string(k) - 1): d.width
                          for k, d in ws.column_dimensions.items() if d.customWidth},
            "rowHeights": {str(r - 1): d.height for r, d in ws.row_dimensions.items() if d.height is not None},
            "rowBreaks": [b.id for b in ws.row_breaks.brk],
            "merges": [[m.min_row - 1, m.max_row - 1, m.min_col - 1, m.max_col - 1] for m in ws.merged_cells.ranges],
            "header": "&L" + (ws.oddHeader.left.text or "") + "&C" + (ws.oddHeader.center.text or "") +
                      "&R" + (ws.oddHeader.right.text or ""),
            "footer": "&L" + (ws.oddFooter.left.text or "") + "&C" + (ws.oddFooter.center.text or "") +
                      "&R" + (ws.oddFooter.right.text or ""),
            "landscape": ws.page_setup.orientation == "landscape",
            # Excel leaves fitToWidth out when it is 1.
            "fitWidth": int(ws.page_setup.fitToWidth or 1) if ws.sheet_properties.pageSetUpPr is not None and
                        ws.sheet_properties.pageSetUpPr.fitToPage else 0,
            "cells": {}, "fonts": {}, "wrapped": [],
        }
        for row in ws.iter_rows():
            for c in row:
                key = "%d,%d" % (c.row - 1, c.column - 1)
                if c.value is not None:
                    sheet["cells"][key] = str(c.value)
                if c.has_style:
                    sheet["fonts"][key] = [c.font.name, float(c.font.sz)]
                    if c.alignment.wrap_text:
                        sheet["wrapped"].append(key)
        out["sheets"].append(sheet)
    return out


def dump_xls(path):
    import xlrd

    book = xlrd.open_workbook(path, formatting_info=True)
    font0 = book.font_list[0]
    out = {"defaultFont": {"name": font0.name, "size": font0.height / 20.0}, "sheets": []}
    for ws in book.sheets():
        sheet = {
            "name": ws.name,
            "colWidths": {str(c): info.width / 256.0 for c, info in ws.colinfo_map.items()},
            "rowHeights": {str(r): info.height / 20.0 for r, info in ws.rowinfo_map.items()},
            "rowBreaks": [b[0] for b in ws.horizontal_page_breaks],
            "merges": [[r0, r1 - 1, c0, c1 - 1] for r0, r1, c0, c1 in ws.merged_cells],
            "cells": {}, "fonts": {}, "wrapped": [],
        }
        for r in range(ws.nrows):
            for c in range(ws.row_len(r)):
                cell = ws.cell(r, c)
                key = "%d,%d" % (r, c)
                if cell.ctype == xlrd.XL_CELL_TEXT:
                    sheet["cells"][key] = cell.value
                xf = book.xf_list[cell.xf_index]
                font = book.font_list[xf.font_index]
                sheet["fonts"][key] = [font.name, font.height / 20.0]
                if xf.alignment.text_wrapped:
                    sheet["wrapped"].append(key)
        out["sheets"].append(sheet)
    return out


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit("usage: print_setup_dump.py FILE.xls|FILE.xlsx")
    name = sys.argv[1]
    json.dump(dump_xlsx(name) if name.lower().endswith(".xlsx") else dump_xls(name), sys.stdout, ensure_ascii=False)
