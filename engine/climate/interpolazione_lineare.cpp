#include "engine/climate/interpolazione_lineare.h"

void cInterpolazioneLineare::AddItem(double x, double y)
{
    punti_.emplace_back(x, y);
}

void cInterpolazioneLineare::Clear()
{
    punti_.clear();
}

double cInterpolazioneLineare::ResValue(double x) const
{
    const std::size_t n = punti_.size();
    if (n < 2)
        return 0.0;
    std::size_t d = 0; // anchor
    std::size_t c = 0; // second point
    if (x < punti_[0].first) {
        d = 0;
        c = 1;
    } else if (x > punti_[n - 1].first) {
        d = n - 2;
        c = n - 1;
    } else {
        bool trovato = false;
        for (std::size_t k = 0; k < n; ++k) {
            if (x == punti_[k].first)
                return punti_[k].second;
            if (punti_[k].first > x) {
                d = k;
                c = k - 1; // k > 0: x is not below the first point
                trovato = true;
                break;
            }
        }
        if (!trovato)
            return punti_[n - 1].second; // x not a number
    }
    const auto [xd, yd] = punti_[d];
    const auto [xc, yc] = punti_[c];
    if (xc == xd)
        return yd;
    return yd + (x - xd) * (yc - yd) / (xc - xd);
}
