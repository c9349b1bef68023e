/*
 * Turns the typed limits into the drawing scale and a circular cutter's two heights, and refuses
 * limits that the later calculation cannot use. One ordered check serves both forms of the
 * refusal, with and without the field's name.
 */
#include "core/CutterParameters.h"

#include "core/AngleFunctions.h"
#include "core/Arithmetic.h"

#include <cmath>

namespace core {

double SketchScaleFor(double Dmax, double Lmax)
{
    // The tighter limit wins: Lmax = 100 allows 4 pixels per mm and Dmax = 50 allows 5, so the
    // scale is 4.
    double scale = Div(400.0, Lmax);
    const double byDiameter = Div(250.0, Dmax);
    if (byDiameter < scale)
        scale = byDiameter;
    return scale;
}

void ComputeCutterHeights(CalculationState& s)
{
    const long double sum = static_cast<long double>(s.alfa) + s.gamma;
    s.H = static_cast<double>(Finite(std::sin(sum * Pi / 180) * s.Rmax));
    s.h = static_cast<double>(Finite(std::sin(s.alfa * Pi / 180) * s.Rmax));
}

// The comparisons are negated so that a NaN, for which every comparison is false, is refused too.
std::optional<LimitRefusal> RefuseLimit(const CalculationState& s)
{
    // the rake face would lie on the clearance face or beyond it: the wedge has no edge, and the
    // second "Далее" would divide by zero after the whole profile was typed
    if (!(static_cast<long double>(s.alfa) + s.gamma < 90))
        return LimitRefusal{"alfa", "Внимание ошибка: сумма заднего угла alfa и переднего угла "
                                    "gamma должна быть меньше 90°: такой резец не режет!"};
    if (s.CutterKind == CutterKind::Circular && !(s.Rmax > 0))
        return LimitRefusal{"Rmax", "Внимание ошибка: радиус резца Rmax должен быть больше нуля!"};
    if (!(s.Lmax > 0))
        return LimitRefusal{"Lmax", "Внимание ошибка: длина детали Lmax должна быть больше нуля!"};
    if (!(s.Dmax > 0))
        return LimitRefusal{
            "Dmax", "Внимание ошибка: максимальный диаметр детали Dmax должен быть больше нуля!"};
    return std::nullopt;
}

std::vector<const char*> CutterFieldOrder(CutterKind kind)
{
    if (kind == CutterKind::Circular)
        return {"gamma", "alfa", "Rmax", "Lmax", "Dmax"};
    return {"gamma", "alfa", "Lmax", "Dmax"};
}

const char* RefusePartLimits(const CalculationState& s)
{
    const std::optional<LimitRefusal> refusal = RefuseLimit(s);
    // The text points to a string literal, so it outlives the local refusal.
    return refusal ? refusal->text : nullptr;
}

} // namespace core
