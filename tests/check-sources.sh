#!/usr/bin/env bash
# Rules of the sources that the compiler does not check:
# - libraries depend one way: common <- widgets <- dialogs <- mainwindow <- the
#   modules (startup beside them) <- app; a source file includes no header from
#   a folder it may not use, and src/common uses no Qt Widgets;
# - rows are stepped with Db::nextRow (or read with Db::forEachRow/Db::rows),
#   never with QSqlQuery::next, which takes an error for the end of the rows;
# - a window closes itself with its frame in the work area through
#   CloseChildWindow (src/widgets/CloseChildWindow.h), not a copy of it;
# - a combo is made editable through SetComboEditable (src/widgets/WidgetHelpers.h),
#   so that what a clerk types stays as typed.
set -euo pipefail
src="${1:?usage: check-sources.sh SRC_DIR [QTWIDGETS_INCLUDE_DIR]}"
# every header of Qt Widgets, by the names its include folder holds
widgets="${2:-$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || qmake6 -query QT_INSTALL_HEADERS)/QtWidgets}"
if [ ! -d "$widgets" ]; then
  echo "no Qt Widgets include folder at $widgets" >&2
  exit 1
fi
allowed() {
  case "$1" in
    common) echo "common schema" ;;
    widgets) echo "common schema widgets" ;;
    dialogs) echo "common schema widgets dialogs" ;;
    mainwindow) echo "common schema widgets dialogs mainwindow" ;;
    app) echo "*" ;;
    *) echo "common schema widgets dialogs mainwindow $1" ;;
  esac
}
status=0
for dir in "$src"/*/; do
  folder="$(basename "$dir")"
  ok="$(allowed "$folder")"
  [ "$ok" = "*" ] && continue
  while IFS= read -r line; do
    file="${line%%:*}"
    inc="$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$line")"
    case "$inc" in */*) ;; *) continue ;; esac
    top="${inc%%/*}"
    if ! grep -qw -- "$top" <<<"$ok"; then
      echo "$file includes $inc: $folder may not use $top" >&2
      status=1
    fi
  done < <(grep -rHE '^#include "' "$dir" || true)
done
declare -A widgetHeader=()
for h in "$widgets"/*; do widgetHeader["$(basename "$h")"]=1; done
widgetHeader[QtWidgets]=1
while IFS= read -r line; do
  inc="$(sed -E 's/.*include[[:space:]]*<([^>]+)>.*/\1/' <<<"$line")"
  name="${inc#QtWidgets/}"
  if [ "$name" != "$inc" ] || [ -n "${widgetHeader[$name]:-}" ]; then
    echo "${line%%:*} includes <$inc>: src/common must not use Qt Widgets" >&2
    status=1
  fi
done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' "$src/common" || true)
if grep -rnE '\.next\(\)' "$src" --include='*.cpp' --include='*.h' | grep -v 'src/common/mdlDbConn.cpp'; then
  echo "step query rows with Db::nextRow (lines above)" >&2
  status=1
fi
if grep -rnE 'qobject_cast<QMdiSubWindow ?\*>\((this->)?parentWidget\(\)\)' "$src" --include='*.cpp' --include='*.h' |
    grep -v 'src/widgets/CloseChildWindow.cpp'; then
  echo "close a window with its frame through CloseChildWindow (lines above)" >&2
  status=1
fi
if grep -rnE 'setEditable\(' "$src" --include='*.cpp' --include='*.h' | grep -v 'src/widgets/WidgetHelpers.cpp'; then
  echo "make a combo editable through SetComboEditable (lines above)" >&2
  status=1
fi
exit $status
