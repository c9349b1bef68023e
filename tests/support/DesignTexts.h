#pragma once

#include "core/Design.h"

// Designs the tests type in and open, their texts with the point. The fields given are those
// the segment input asks for, in its order; the fields it takes itself are left out.
namespace design_texts {

inline core::DesignSegment
Segment(core::SegmentKind kind, std::initializer_list<std::pair<const char*, const char*>> fields)
{
    core::DesignSegment s;
    s.kind = kind;
    for (const auto& [name, text] : fields) {
        const std::string key = name;
        std::optional<std::string>* field = key == "L"      ? &s.L
                                            : key == "D1"   ? &s.D1
                                            : key == "es1"  ? &s.es1
                                            : key == "ei1"  ? &s.ei1
                                            : key == "D2"   ? &s.D2
                                            : key == "es2"  ? &s.es2
                                            : key == "ei2"  ? &s.ei2
                                            : key == "R"    ? &s.R
                                            : key == "Dm"   ? &s.Dm
                                            : key == "esm"  ? &s.esm
                                            : key == "eim"  ? &s.eim
                                            : key == "fit1" ? &s.fit1
                                            : key == "fit2" ? &s.fit2
                                                            : &s.fitm;
        *field = text;
    }
    return s;
}

using core::DimensioningSystem;
using core::SegmentKind;

// The stepped shaft of the user guide: a circular cutter; a cylinder, a cone and a cylinder,
// a convex arc and a cylinder, segments 2 to 4 starting on the previous end's diameter.
inline core::Design SteppedShaft()
{
    core::Design d;
    d.cutter = {core::CutterKind::Circular, "15", "10", "40", "60", "50"};
    d.segments = {
        Segment(SegmentKind::Cylindrical,
                {{"L", "12"}, {"D1", "30"}, {"es1", "0"}, {"ei1", "-0.05"}}),
        Segment(SegmentKind::Conical,
                {{"L", "10"}, {"D1", "30"}, {"D2", "40"}, {"es2", "0"}, {"ei2", "-0.4"}}),
        Segment(SegmentKind::Cylindrical, {{"L", "14"}, {"D1", "40"}}),
        Segment(SegmentKind::ConvexArc, {{"L", "14"},
                                         {"D1", "40"},
                                         {"D2", "36"},
                                         {"es2", "0"},
                                         {"ei2", "-0.4"},
                                         {"R", "10"},
                                         {"Dm", "44"},
                                         {"esm", "0"},
                                         {"eim", "-0.4"}}),
        Segment(SegmentKind::Cylindrical,
                {{"L", "10"}, {"D1", "32"}, {"es1", "0"}, {"ei1", "-0.4"}}),
    };
    d.axial = {DimensioningSystem::Open, DimensioningSystem::Open, DimensioningSystem::Enveloping,
               DimensioningSystem::Open, DimensioningSystem::Enveloped};
    return d;
}

// A prismatic cutter: a cylinder, a concave arc continuing it, a cone of its own tolerance, a
// convex quarter arc rising from the cone's end (its extreme diameter taken from its right
// end, not asked) and a cylinder continuing that.
inline core::Design GroovedPin()
{
    core::Design d;
    d.cutter = {core::CutterKind::Prismatic, "10", "12", std::nullopt, "100", "50"};
    d.segments = {
        Segment(SegmentKind::Cylindrical,
                {{"L", "20"}, {"D1", "40"}, {"es1", "0"}, {"ei1", "-0.2"}}),
        Segment(SegmentKind::ConcaveArc, {{"L", "30"},
                                          {"D1", "40"},
                                          {"D2", "40"},
                                          {"es2", "0.1"},
                                          {"ei2", "-0.1"},
                                          {"R", "20"},
                                          {"Dm", "30"},
                                          {"esm", "0"},
                                          {"eim", "-0.3"}}),
        Segment(SegmentKind::Conical, {{"L", "20"},
                                       {"D1", "30"},
                                       {"es1", "0"},
                                       {"ei1", "-0.1"},
                                       {"D2", "20"},
                                       {"es2", "0"},
                                       {"ei2", "-0.1"}}),
        Segment(
            SegmentKind::ConvexArc,
            {{"L", "10"}, {"D1", "20"}, {"D2", "40"}, {"es2", "0"}, {"ei2", "-0.2"}, {"R", "10"}}),
        Segment(SegmentKind::Cylindrical, {{"L", "20"}, {"D1", "40"}}),
    };
    d.axial = {DimensioningSystem::Enveloped, DimensioningSystem::Open,
               DimensioningSystem::Enveloping, DimensioningSystem::Open,
               DimensioningSystem::Enveloped};
    return d;
}

// The stepped shaft with its diameters given by tolerance classes, as a drawing states them:
// Ø30h9 continued by the cone to Ø40js12, which the next cylinder and the arc inherit, the
// arc ending on Ø36k6 over Ø44h11, and Ø32f7. The deviations are those the classes give.
inline core::Design ClassedShaft()
{
    core::Design d = SteppedShaft();
    d.segments[0].fit1 = "h9";
    d.segments[0].ei1 = "-0.052";
    d.segments[1].fit2 = "js12";
    d.segments[1].es2 = "0.125";
    d.segments[1].ei2 = "-0.125";
    d.segments[3].fit2 = "k6";
    d.segments[3].es2 = "0.018";
    d.segments[3].ei2 = "0.002";
    d.segments[3].fitm = "h11";
    d.segments[3].eim = "-0.16";
    d.segments[4].fit1 = "f7";
    d.segments[4].es1 = "-0.025";
    d.segments[4].ei1 = "-0.05";
    return d;
}

// examples/classed-shaft.fcut: the classed shaft whose arc ends on Ø36js6 over Ø44js11, so that
// its symmetric diameters lie on the arc's circle as the nominal ones do.
inline core::Design ClassedShaftExample()
{
    core::Design d = ClassedShaft();
    d.segments[3].fit2 = "js6";
    d.segments[3].es2 = "0.008";
    d.segments[3].ei2 = "-0.008";
    d.segments[3].fitm = "js11";
    d.segments[3].esm = "0.08";
    d.segments[3].eim = "-0.08";
    return d;
}

// The texts with the point turned into the separator given.
inline core::Design WithSeparator(core::Design d, char separator)
{
    const auto local = [separator](std::optional<std::string>& text) {
        if (text)
            for (char& c : *text)
                if (c == '.')
                    c = separator;
    };
    for (std::string* text : {&d.cutter.gamma, &d.cutter.alfa, &d.cutter.Lmax, &d.cutter.Dmax})
        for (char& c : *text)
            if (c == '.')
                c = separator;
    local(d.cutter.Rmax);
    for (core::DesignSegment& s : d.segments)
        for (std::optional<std::string>* f :
             {&s.L, &s.D1, &s.es1, &s.ei1, &s.D2, &s.es2, &s.ei2, &s.R, &s.Dm, &s.esm, &s.eim})
            local(*f);
    return d;
}

} // namespace design_texts
