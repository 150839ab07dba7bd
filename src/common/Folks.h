// The 56 nationalities (民族) as the employee page and the employee archive
// query offer them, in their order.
#pragma once
#include <QStringList>

const QStringList& FolkNames();
