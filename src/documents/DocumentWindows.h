#pragma once

// the document and contract windows of the window table
void RegisterDocumentWindows();
