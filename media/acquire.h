// The scanner items: choosing the source and acquiring one picture into the import album.
#pragma once

namespace fotivo {

class Main;

void seltwain(Main& main);
void Aquire(Main& main);

}  // namespace fotivo
