#!/usr/bin/python3
"""Formulas worked out by LibreOffice over workbooks.

    lo-formulas.py BOOK.xlsx FORMULA [BOOK.xlsx FORMULA]...

Opens the workbooks in one headless LibreOffice, puts each formula (in
LibreOffice's own English form: "=SUM(H4:H9)", ";" between arguments) into a
cell right of the used area of its book's first sheet, and prints for each
pair one line

    VALUE<TAB>STRING

the formula's result as a number (17 significant figures) and as LibreOffice
shows it. Exits with 2 when LibreOffice cannot be started or a workbook cannot
be opened.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lo_office import Office, open_book  # noqa: E402


def main():
    args = sys.argv[1:]
    if not args or len(args) % 2:
        sys.exit(__doc__)
    pairs = list(zip(args[0::2], args[1::2]))
    docs = {}
    status = 0
    with Office("lo-formulas") as desktop:
        try:
            for book, formula in pairs:
                try:
                    if book not in docs:
                        docs[book] = open_book(desktop, book)
                    sheet = docs[book].Sheets.getByIndex(0)
                    cursor = sheet.createCursor()
                    cursor.gotoEndOfUsedArea(False)
                    cell = sheet.getCellByPosition(cursor.RangeAddress.EndColumn + 2, 0)
                    cell.setFormula(formula)
                    print("%.17g\t%s" % (cell.getValue(), cell.getString()))
                    cell.setString("")
                except Exception as e:  # a workbook it cannot open: said, the others go on
                    sys.stderr.write("lo-formulas: %s: %s\n" % (book, e))
                    status = 2
        finally:
            for doc in docs.values():
                doc.close(True)
    sys.stdout.flush()
    return status


if __name__ == "__main__":
    sys.exit(main())
