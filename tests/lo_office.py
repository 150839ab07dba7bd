"""One headless LibreOffice for the scripts that read workbooks with it.

    with Office("lo-row-heights") as desktop:
        doc = open_book(desktop, path)

Starts LibreOffice with a profile of its own (its start-up takes seconds),
connects to it through a pipe, and ends it and removes the profile on leaving.
Exits with 2 when LibreOffice cannot be started.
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


class Office:
    def __init__(self, name):
        self.name = name

    def __enter__(self):
        office = shutil.which("soffice") or shutil.which("libreoffice")
        if not office:
            sys.exit("%s: no soffice on PATH" % self.name)
        self.profile = tempfile.mkdtemp(prefix=self.name + "-")
        self.pipe = "%s%d" % (self.name.replace("-", ""), os.getpid())
        args = [office, "--headless", "--invisible", "--nologo", "--norestore", "--nodefault", "--nolockcheck",
                "-env:UserInstallation=" + uno.systemPathToFileUrl(self.profile),
                "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe]
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.desktop = self._connect()
        except BaseException:
            self._end()
            raise
        return self.desktop

    def _connect(self, seconds=120):
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + seconds
        while True:
            try:
                ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                return ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
            except NoConnectException:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    sys.stderr.write("%s: LibreOffice did not start\n" % self.name)
                    sys.exit(2)
                time.sleep(0.2)

    def _end(self):
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __exit__(self, *exc):
        try:
            self.desktop.terminate()
        except Exception:
            pass  # the bridge goes down with the office
        self._end()
        return False


def open_book(desktop, path):
    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
                                       (prop("Hidden", True),))
    if doc is None:
        raise RuntimeError("cannot open " + path)
    return doc
