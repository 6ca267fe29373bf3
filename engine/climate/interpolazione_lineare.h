#pragma once
// A table of points (x, y) read by straight lines between the points and
// beyond both ends (the limit tables of the performance indices: limits by
// degree days or by shape ratio). Points are expected in ascending order of x
// and are neither sorted nor checked.

#include <utility>
#include <vector>

class cInterpolazioneLineare
{
public:
    cInterpolazioneLineare() { Clear(); }

    void AddItem(double x, double y);
    void Clear();
    int NumeroPunti() const { return static_cast<int>(punti_.size()); }

    // The value at x: a point's own y when x equals its x (the first such
    // point), the line through the two bracketing points inside the table,
    // the line through the first two points below it and through the last two
    // above it. 0 with fewer than two points. When the two points of the line
    // share their x (a malformed table), the y of the point nearer the table
    // is given instead of dividing by zero.
    double ResValue(double x) const;

private:
    std::vector<std::pair<double, double>> punti_;
};
