// The DXF colour index as colours: the nine named colours, 24 hues in ten shades each, and six
// greys, built once.
#include <cmath>

#include "files/dxf_file.h"

namespace {

// A component in 255ths as stored: six decimals, and 127 exactly one half.
float Component(int c) {
    if (c == 127) return 0.5f;
    return static_cast<float>(std::round(c / 255.0 * 1e6) / 1e6);
}

std::array<float, 3> Rgb(int r, int g, int b) { return {Component(r), Component(g), Component(b)}; }

// Hue in degrees, saturation 0 to 1, value in 255ths; each component cut to a whole number.
std::array<float, 3> FromHsv(double hue, double s, double v) {
    const double h = hue / 60.0;
    const int sector = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const int p = static_cast<int>(v * (1 - s));
    const int q = static_cast<int>(v * (1 - s * f));
    const int t = static_cast<int>(v * (1 - s * (1 - f)));
    const int w = static_cast<int>(v);
    switch (sector) {
        case 0: return Rgb(w, t, p);
        case 1: return Rgb(q, w, p);
        case 2: return Rgb(p, w, t);
        case 3: return Rgb(p, q, w);
        case 4: return Rgb(t, p, w);
        default: return Rgb(w, p, q);
    }
}

AciTable MakePalette() {
    AciTable t{};
    t[0] = Rgb(255, 255, 255);
    const int named[9][3] = {{255, 0, 0}, {255, 255, 0}, {0, 255, 0},     {0, 255, 255},  {0, 0, 255},
                             {255, 0, 255}, {255, 255, 255}, {127, 127, 127}, {192, 192, 192}};
    for (int i = 0; i < 9; ++i) t[1 + i] = Rgb(named[i][0], named[i][1], named[i][2]);
    const int values[10] = {255, 255, 204, 204, 153, 153, 127, 127, 76, 76};
    for (int k = 0; k < 24; ++k)
        for (int s = 0; s < 10; ++s) t[10 + 10 * k + s] = FromHsv(15.0 * k, s % 2 == 0 ? 1.0 : 0.5, values[s]);
    const int greys[6] = {51, 91, 132, 173, 214, 255};
    for (int i = 0; i < 6; ++i) t[250 + i] = Rgb(greys[i], greys[i], greys[i]);
    return t;
}

}  // namespace

const AciTable& AciPalette() {
    static const AciTable table = MakePalette();
    return table;
}
