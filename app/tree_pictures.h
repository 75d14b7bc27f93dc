// The album tree's pictures, drawn by the program itself: a closed folder, an open folder and a
// leaf. They need no icon theme and differ at a glance.
#pragma once

#include <QIcon>

namespace fotivo {

// type: 0 closed folder, 1 open folder, 2 leaf.
const QIcon& treePicture(int type);

}  // namespace fotivo
