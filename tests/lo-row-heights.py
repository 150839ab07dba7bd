#!/usr/bin/python3
"""Row heights of workbooks as LibreOffice shows them.

    lo-row-heights.py BOOK.xlsx...

Opens every workbook in one headless LibreOffice (its start-up takes seconds)
and prints, for each row of the used area of each sheet, one line

    BOOK<TAB>SHEET<TAB>ROW<TAB>WRITTEN<TAB>OPTIMAL<TAB>ONE_LINE

with the row's height as the workbook has it, the height LibreOffice needs
to show the row's texts whole (its optimal height), and the height they need
in columns half a metre wide, where a text of a line or two of any column
shows on one line (but for its line breaks), all in hundredths of a
millimetre; rows count from 1. Exits with 2 when LibreOffice cannot be
started or a workbook cannot be opened.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lo_office import Office, open_book  # noqa: E402


def rows_of(desktop, path):
    doc = open_book(desktop, path)
    try:
        sheets = doc.Sheets
        for s in range(sheets.Count):
            sheet = sheets.getByIndex(s)
            cursor = sheet.createCursor()
            cursor.gotoEndOfUsedArea(False)
            last = cursor.RangeAddress.EndRow
            rows = sheet.Rows
            heights = []
            for r in range(last + 1):
                row = rows.getByIndex(r)
                written = row.Height
                row.OptimalHeight = True
                heights.append((written, row.Height))
            columns = sheet.Columns
            for c in range(cursor.RangeAddress.EndColumn + 1):
                columns.getByIndex(c).Width = 50000
            for r, (written, optimal) in enumerate(heights):
                row = rows.getByIndex(r)
                row.OptimalHeight = True
                yield sheet.Name, r + 1, written, optimal, row.Height
    finally:
        doc.close(True)


def main():
    books = sys.argv[1:]
    if not books:
        sys.exit(__doc__)
    status = 0
    with Office("lo-row-heights") as desktop:
        for book in books:
            try:
                for sheet, row, written, optimal, one_line in rows_of(desktop, book):
                    print("%s\t%s\t%d\t%d\t%d\t%d" % (book, sheet, row, written, optimal, one_line))
            except Exception as e:  # a workbook it cannot open: said, the others go on
                sys.stderr.write("lo-row-heights: %s: %s\n" % (book, e))
                status = 2
    sys.stdout.flush()
    return status


if __name__ == "__main__":
    sys.exit(main())
