// The four document registers: administrative dispatches, meeting files,
// company files and contracts, each a list window with its grouping list and
// an edit window that proposes a document number.
#pragma once
#include "common/Register.h"

const Register::Description& FileRegister();       // 行政发文, Files
const Register::Description& MeetingRegister();    // 会议文件, Meeting
const Register::Description& DocumentRegister();   // 公司文件, Document
const Register::Description& PactRegister();       // 合同文件, Pact

// the media kinds of a company file, in the order offered
QStringList MediaKinds();
