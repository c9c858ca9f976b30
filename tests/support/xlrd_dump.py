"""Prints what xlrd reads from a .xls file, as JSON: every sheet, every cell."""
import io
import json
import sys

import xlrd

log = io.StringIO()
book = xlrd.open_workbook(sys.argv[1], logfile=log, formatting_info=True)
out = {"biff": book.biff_version, "codepage": book.codepage, "sheets": []}
for sheet in book.sheets():
    rows = []
    for r in range(sheet.nrows):
        row = []
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype in (xlrd.XL_CELL_TEXT, xlrd.XL_CELL_NUMBER):
                row.append(cell.value)
            elif cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                row.append(None)
            else:
                row.append({"ctype": cell.ctype, "value": str(cell.value)})
        rows.append(row)
    out["sheets"].append({"name": sheet.name, "rows": sheet.nrows, "columns": sheet.ncols, "cells": rows})
out["warnings"] = log.getvalue()
sys.stdout.buffer.write(json.dumps(out, ensure_ascii=False).encode("utf-8"))
