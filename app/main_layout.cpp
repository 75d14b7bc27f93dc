#include "app/main_layout.h"

namespace fotivo {

namespace {

using enum Follow;
using enum ControlKind;

// The tree widens by a quarter of the gained width, the frames and the list by the rest; the
// tree, the album frame and the list take all the gained height; the strip keeps its height,
// lies below them and widens with the window, its buttons at its right.
constexpr MainPlace places[] = {
    {{"catagory", outline, 105, 0, 1485, 4005}, Stays, TreeShare, Stays, Whole},
    {{"Frame1", frame, 1785, 105, 7365, 540}, TreeShare, ListShare, Stays, Stays},
    {{"Label2", label, 105, 210, 7155, 225}, Stays, ListShare, Stays, Stays},
    {{"Frame2", frame, 1785, 735, 7365, 3270}, TreeShare, ListShare, Stays, Whole},
    {{"Label1", label, 105, 210, 7155, 225}, Stays, ListShare, Stays, Stays},
    {{"pics", listBox, 1890, 1260, 7155, 2595}, TreeShare, ListShare, Stays, Whole},
    {{"Grid1", grid, 0, 4200, 8520, 1695}, Stays, Whole, Whole, Stays},
    {{"morethumb", button, 8610, 4410, 540, 435}, Whole, Stays, Whole, Stays},
    {{"prevthumb", button, 8610, 5250, 540, 435}, Whole, Stays, Whole, Stays},
};

int share(Follow follow, int gained) {
  switch (follow) {
    case Stays: return 0;
    case TreeShare: return gained / 4;
    case ListShare: return gained - gained / 4;
    case Whole: return gained;
  }
  return 0;
}

}  // namespace

std::span<const MainPlace> mainLayout() { return places; }

QRect placed(const MainPlace& place, int dx, int dy) {
  const QRect first = twipRect(place.control);
  return {first.left() + share(place.moveRight, dx), first.top() + share(place.moveDown, dy),
          first.width() + share(place.widen, dx), first.height() + share(place.deepen, dy)};
}

}  // namespace fotivo
