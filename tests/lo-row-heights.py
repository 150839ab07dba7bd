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
import shutil
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def start_office(profile, pipe):
    office = shutil.which("soffice") or shutil.which("libreoffice")
    if not office:
        sys.exit("lo-row-heights: no soffice on PATH")
    args = [office, "--headless", "--invisible", "--nologo", "--norestore", "--nodefault", "--nolockcheck",
            "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
            "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe]
    return subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def connect(process, pipe, seconds=120):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.monotonic() + seconds
    while True:
        try:
            ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            return ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        except NoConnectException:
            if process.poll() is not None or time.monotonic() > deadline:
                sys.stderr.write("lo-row-heights: LibreOffice did not start\n")
                sys.exit(2)
            time.sleep(0.2)


def rows_of(desktop, path):
    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
                                       (prop("Hidden", True),))
    if doc is None:
        raise RuntimeError("cannot open " + path)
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
    profile = tempfile.mkdtemp(prefix="lo-row-heights-")
    pipe = "lorowheights%d" % os.getpid()
    process = start_office(profile, pipe)
    status = 0
    try:
        desktop = connect(process, pipe)
        for book in books:
            try:
                for sheet, row, written, optimal in rows_of(desktop, book):
                    print("%s\t%s\t%d\t%d\t%d" % (book, sheet, row, written, optimal))
            except Exception as e:  # a workbook it cannot open: said, the others go on
                sys.stderr.write("lo-row-heights: %s: %s\n" % (book, e))
                status = 2
        try:
            desktop.terminate()
        except Exception:
            pass  # the bridge goes down with the office
    finally:
        try:
            process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        shutil.rmtree(profile, ignore_errors=True)
    sys.stdout.flush()
    return status


if __name__ == "__main__":
    sys.exit(main())
