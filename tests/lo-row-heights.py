#!/usr/bin/python3
"""Row heights of workbooks as LibreOffice shows them.

    lo-row-heights.py BOOK.xlsx...

Opens every workbook in one headless LibreOffice (its start-up takes seconds)
and prints, for each row of the used area of each sheet, one line

    BOOK<TAB>SHEET<TAB>ROW<TAB>WRITTEN<TAB>OPTIMAL

with the row's height as the workbook has it and the height LibreOffice needs
to show the row's texts whole (its optimal height), both in hundredths of a
millimetre; rows count from 1. Exits with 2 when LibreOffice cannot be started
or a workbook cannot be opened.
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
            for r in range(last + 1):
                row = rows.getByIndex(r)
                written = row.Height
                row.OptimalHeight = True
                yield sheet.Name, r + 1, written, row.Height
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
                for sheet, row, written, optimal in rows_of(desktop, book):
                    print("%s\t%s\t%d\t%d\t%d" % (book, sheet, row, written, optimal))
            except Exception as e:  # a workbook it cannot open: said, the others go on
                sys.stderr.write("lo-row-heights: %s: %s\n" % (book, e))
                status = 2
    sys.stdout.flush()
    return status


if __name__ == "__main__":
    sys.exit(main())
