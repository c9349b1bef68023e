#pragma once

// Millimetres become pixels by rounding each term to the nearest integer, ties to even.
namespace drawing {

// A pixel term: round(v), ties to even, of a product of doubles as it stands (a term computed
// in extended precision would round some exact half pixels the other way). Terms are kept within
// 2^24 pixels of the origin: far outside every picture, so nothing that can be seen changes, while
// the sums and offsets the drawings take of them stay inside the integers. That matters where typed
// values have no bound (the deviations of a diameter, an arc's radius). A NaN is an invalid
// operation.
int RoundPixel(double v);

} // namespace drawing
