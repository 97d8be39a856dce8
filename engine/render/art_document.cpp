/*
 * Turns a JSON description of shapes into a sprite by painting them in order onto a texture.
 * Building an ArtPainting checks the document's header fields and creates the texture, Step paints
 * shapes within a budget, and Finish paints whatever is left and wraps the texture. The parsing
 * helpers throw on a wrong field; the constructor and Step catch that and keep it as a message,
 * which Finish passes on. ArtDocument's functions run the same steps in a single call.
 */
#include "engine/render/art_document.hpp"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/render/painter.hpp"
#include "engine/render/rich_text.hpp"

namespace engine {

namespace {

using json = nlohmann::json;

// Carries the path of the wrong field and the reason. It does not derive from std::exception, so
// each place that catches it needs a second handler for errors thrown by the JSON library.
struct Bad {
    std::string what;
};

// The check is made on the double, before narrowing to float. Limits are inclusive: 1000000 and
// -1000000 pass, 1000001 does not.
float Num(const json& j, const std::string& where) {
    if (!j.is_number()) throw Bad{where + ": expected a number"};
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e6) throw Bad{where + ": number out of range"};
    return static_cast<float>(v);
}

// The fallback applies only when the key is absent. A key that is present with null or a string
// still fails the document.
float NumOr(const json& obj, const char* key, float fallback, const std::string& where) {
    auto it = obj.find(key);
    return it == obj.end() ? fallback : Num(*it, where + "." + key);
}

Vector2 Vec(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2) throw Bad{where + ": expected [x, y]"};
    return {Num(j[0], where + "[0]"), Num(j[1], where + "[1]")};
}

Rect RectOf(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 4) throw Bad{where + ": expected [x, y, width, height]"};
    return {Num(j[0], where + "[0]"), Num(j[1], where + "[1]"), Num(j[2], where + "[2]"),
            Num(j[3], where + "[3]")};
}

Color ColorOf(const json& j, const std::string& where) {
    if (!j.is_string()) throw Bad{where + ": expected a colour"};
    auto c = RichText::ParseColor(j.get<std::string>());
    if (!c) throw Bad{where + ": '" + j.get<std::string>() + "' is not a colour"};
    return *c;
}

// A string is a solid colour and an object is a gradient. If an object holds both keys, "linear"
// is used and "radial" is never looked at.
Paint PaintOf(const json& j, const std::string& where) {
    if (j.is_string()) return Paint::Solid(ColorOf(j, where));
    if (j.is_object()) {
        if (auto it = j.find("linear"); it != j.end()) {
            const json& a = *it;
            if (!a.is_array() || a.size() != 4)
                throw Bad{where + ".linear: expected [[x0, y0], colour, [x1, y1], colour]"};
            return Paint::Linear(
                Vec(a[0], where + ".linear[0]"), ColorOf(a[1], where + ".linear[1]"),
                Vec(a[2], where + ".linear[2]"), ColorOf(a[3], where + ".linear[3]"));
        }
        if (auto it = j.find("radial"); it != j.end()) {
            const json& a = *it;
            if (!a.is_array() || a.size() != 4)
                throw Bad{where + ".radial: expected [[cx, cy], radius, colour, colour]"};
            return Paint::Radial(Vec(a[0], where + ".radial[0]"), Num(a[1], where + ".radial[1]"),
                                 ColorOf(a[2], where + ".radial[2]"),
                                 ColorOf(a[3], where + ".radial[3]"));
        }
    }
    throw Bad{where + ": expected a colour or a gradient"};
}

std::vector<Vector2> Points(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() < 2 || j.size() > 4096)
        throw Bad{where + ": expected a list of points"};
    std::vector<Vector2> out;
    for (std::size_t i = 0; i < j.size(); ++i)
        out.push_back(Vec(j[i], where + "[" + std::to_string(i) + "]"));
    return out;
}

// The index in the table is cast straight to TextAnchor, so the names must stay in the order of
// that enum's values, counted from 0; "middlecenter" becomes 4. Matching is exact, in lower case.
TextAnchor AnchorOf(const std::string& s, const std::string& where) {
    static const char* names[] = {"upperleft",  "uppercenter",  "upperright",
                                  "middleleft", "middlecenter", "middleright",
                                  "lowerleft",  "lowercenter",  "lowerright"};
    for (int i = 0; i < 9; ++i)
        if (s == names[i]) return static_cast<TextAnchor>(i);
    throw Bad{where + ": '" + s + "' is not an alignment"};
}

// Paints one shape, reading its fields as it goes. Required fields are fetched with a null
// default, so a missing one is rejected by the same helper as a malformed one, with its path in
// the message. A later field may fail after part of the shape is painted; Finish then discards the
// texture, so no half-painted picture gets out.
void DrawShape(Painter& p, const json& s, const std::string& where) {
    if (!s.is_object()) throw Bad{where + ": expected an object"};
    auto kindIt = s.find("shape");
    if (kindIt == s.end() || !kindIt->is_string()) throw Bad{where + ".shape: missing"};
    const std::string kind = kindIt->get<std::string>();
    const bool hasFill = s.contains("fill");
    const bool hasStroke = s.contains("stroke");
    // Read for every kind of shape, so a malformed value fails even a shape that has no use for
    // it.
    const float strokeWidth = NumOr(s, "strokeWidth", 2, where);
    // Both paints are parsed on demand, because at() throws when the key is absent.
    auto fill = [&] { return PaintOf(s.at("fill"), where + ".fill"); };
    auto stroke = [&] { return PaintOf(s.at("stroke"), where + ".stroke"); };
    if (kind == "rect") {
        const Rect r = RectOf(s.value("rect", json()), where + ".rect");
        const float radius = NumOr(s, "radius", 0, where);
        // The fill goes first so that the stroke stays visible on top of it. The other closed
        // shapes keep this order too.
        if (hasFill) p.FillRoundedRect(r, radius, fill());
        if (hasStroke) p.StrokeRoundedRect(r, radius, strokeWidth, stroke());
    } else if (kind == "circle" || kind == "ellipse") {
        const Vector2 c = Vec(s.value("center", json()), where + ".center");
        Vector2 r;
        if (kind == "circle") {
            const float rad = Num(s.value("radius", json()), where + ".radius");
            r = {rad, rad};
        } else {
            r = Vec(s.value("radii", json()), where + ".radii");
        }
        if (hasFill) p.FillEllipse(c, r, fill());
        if (hasStroke) p.StrokeEllipse(c, r, strokeWidth, stroke());
    } else if (kind == "polygon") {
        const auto pts = Points(s.value("points", json()), where + ".points");
        if (hasFill) p.FillPolygon(pts, fill());
        if (hasStroke) p.StrokePolygon(pts, strokeWidth, stroke());
    } else if (kind == "line" || kind == "polyline") {
        const float w = NumOr(s, "width", 2, where);
        // "color" wins over "stroke". With neither present, at() throws and the document fails,
        // since an open line has nothing else to be drawn with.
        const Paint c =
            s.contains("color") ? Paint::Solid(ColorOf(s.at("color"), where + ".color")) : stroke();
        if (kind == "line") {
            p.Line(Vec(s.value("from", json()), where + ".from"),
                   Vec(s.value("to", json()), where + ".to"), w, c);
        } else {
            p.StrokePolyline(Points(s.value("points", json()), where + ".points"), w, c);
        }
    } else if (kind == "text") {
        auto t = s.find("text");
        if (t == s.end() || !t->is_string()) throw Bad{where + ".text: expected text"};
        TextStyle st;
        st.size = NumOr(s, "size", 32, where);
        if (!(st.size >= 1 && st.size <= 512)) throw Bad{where + ".size: out of range"};
        if (s.contains("color")) st.color = ColorOf(s.at("color"), where + ".color");
        if (s.contains("align")) {
            if (!s.at("align").is_string()) throw Bad{where + ".align: expected a name"};
            st.alignment = AnchorOf(s.at("align").get<std::string>(), where + ".align");
        } else {
            st.alignment = TextAnchor::MiddleCenter;
        }
        if (s.value("bold", false)) st.style = FontStyle::Bold;
        if (s.contains("outline")) {
            st.outlineColor = ColorOf(s.at("outline"), where + ".outline");
            st.outlineWidth = NumOr(s, "outlineWidth", 2, where);
        }
        // A language that is not a string is ignored, unlike the other fields, which fail the
        // document.
        if (s.contains("language") && s.at("language").is_string())
            st.language = s.at("language").get<std::string>();
        p.DrawText(t->get<std::string>(), RectOf(s.value("rect", json()), where + ".rect"), st);
    } else {
        throw Bad{where + ".shape: unknown shape '" + kind + "'"};
    }
}

}  // namespace

// Errors in the document do not escape as exceptions: they leave a painting that is already done
// and holds a message. The texture is created only after the header fields have passed.
ArtPainting::ArtPainting(json doc, std::string name)
    : doc_(std::move(doc)), name_(std::move(name)) {
    try {
        if (!doc_.is_object()) throw Bad{"expected an object"};
        const float fw = Num(doc_.value("width", json()), "width"),
                    fh = Num(doc_.value("height", json()), "height");
        // Compared as floats before the conversion, which drops the fraction: 128.9 gives 128
        // pixels, while 0.5 is refused rather than becoming 0.
        if (!(fw >= 1 && fw <= ArtDocument::kMaxSide && fh >= 1 && fh <= ArtDocument::kMaxSide))
            throw Bad{"width/height: from 1 to 2048"};
        const int w = static_cast<int>(fw), h = static_cast<int>(fh);
        if (doc_.contains("pivot")) pivot_ = Vec(doc_.at("pivot"), "pivot");
        ppu_ = NumOr(doc_, "pixelsPerUnit", 100, "");
        if (!(ppu_ > 0)) throw Bad{"pixelsPerUnit: must be positive"};
        if (doc_.contains("border")) {
            // RectOf serves only to read four numbers here; the width and height slots hold the
            // third and fourth border sides, not a size.
            const Rect b = RectOf(doc_.at("border"), "border");
            border_ = {b.x, b.y, b.width, b.height};
        }
        if (auto it = doc_.find("shapes"); it != doc_.end()) {
            if (!it->is_array()) throw Bad{"shapes: expected a list"};
            if (it->size() > ArtDocument::kMaxShapes) throw Bad{"shapes: too many"};
            // Points into doc_, which must therefore stay unchanged and in place for as long as
            // shapes are being painted.
            shapes_ = &*it;
        }
        texture_ = Texture::Create(w, h, name_);
        if (!texture_) throw Bad{"texture size not allowed"};
        painter_ = std::make_unique<Painter>(*texture_);
        // A document without shapes is valid and finished at once. Step relies on this, as it uses
        // shapes_ without checking for null.
        done_ = !shapes_ || shapes_->empty();
    } catch (const Bad& b) {
        Fail(b.what);
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

// Defined here because the header only declares Painter, and unique_ptr needs the complete type to
// delete it.
ArtPainting::~ArtPainting() = default;

// Always returns a painting, never null, so callers find out about a bad file the same way as
// about a bad shape.
std::unique_ptr<ArtPainting> ArtPainting::FromFile(const std::string& path) {
    auto failed = [&](const std::string& what) {
        // The empty object already fails in the constructor for lack of a width, before a texture
        // is made. The next line replaces that message with the real reason.
        auto p = std::make_unique<ArtPainting>(json::object(), path);
        p->error_ = "art '" + path + "': " + what;
        p->done_ = true;
        return p;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return failed("file not found");
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // Checked before parsing, which would build a much larger tree in memory. Exactly 4194304
    // bytes still pass.
    if (text.size() > 4 * 1024 * 1024) return failed("file too large");
    // With exceptions turned off, bad input yields a discarded value instead of a throw.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return failed("not valid JSON");
    return std::make_unique<ArtPainting>(std::move(doc), path);
}

// Setting done_ makes further Step calls return at once, so the first error is the one that is
// kept.
void ArtPainting::Fail(std::string what) {
    error_ = "art '" + name_ + "': " + std::move(what);
    done_ = true;
}

// Estimates the work from the shape's bounds without validating it. A solid rect of 100 by 50
// costs 104 * 54 + 2000 = 7616; with a gradient fill the area part doubles, giving 13232.
double ArtPainting::ShapeCost(const json& s) {
    constexpr double kPerShape = 2000;  // contours, the accumulation buffer
    try {
        // Anything that is not a number counts as 0, so a malformed field lowers the estimate
        // instead of throwing.
        auto num = [](const json& j) { return j.is_number() ? std::fabs(j.get<double>()) : 0.0; };
        double area = 0;
        // Tested first and without looking at the kind, so text is costed by its box as well. The
        // added 4 leaves two pixels of margin on each side.
        if (auto r = s.find("rect"); r != s.end() && r->is_array() && r->size() == 4) {
            area = (num((*r)[2]) + 4) * (num((*r)[3]) + 4);
        } else if (auto c = s.find("radius"); c != s.end() && s.contains("center")) {
            // The square around the circle, with the radius grown by 2: radius 10 gives 4 * 12 *
            // 12 = 576.
            area = 4 * (num(*c) + 2) * (num(*c) + 2);
        } else if (auto e = s.find("radii"); e != s.end() && e->is_array() && e->size() == 2) {
            area = 4 * (num((*e)[0]) + 2) * (num((*e)[1]) + 2);
        } else {
            std::vector<Vector2> pts;
            if (auto p = s.find("points"); p != s.end() && p->is_array()) {
                for (const json& q : *p)
                    if (q.is_array() && q.size() == 2)
                        pts.push_back(
                            {static_cast<float>(num(q[0])), static_cast<float>(num(q[1]))});
            }
            // Endpoints of a line join the same list as polygon points, so one bounding box covers
            // both cases.
            for (const char* key : {"from", "to"})
                if (auto q = s.find(key); q != s.end() && q->is_array() && q->size() == 2)
                    pts.push_back(
                        {static_cast<float>(num((*q)[0])), static_cast<float>(num((*q)[1]))});
            if (!pts.empty()) {
                float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
                for (Vector2 p : pts) {
                    x0 = std::min(x0, p.x);
                    x1 = std::max(x1, p.x);
                    y0 = std::min(y0, p.y);
                    y1 = std::max(y1, p.y);
                }
                // Widens the box by the line width plus a margin, so a flat line still has an
                // area: from [0, 0] to [100, 0] at width 2 gives 106 * 6 = 636.
                const double grow = num(s.value("width", json(2))) + 4;
                area = (x1 - x0 + grow) * (y1 - y0 + grow);
            }
        }
        const auto gradient = [](const json& paint) { return paint.is_object(); };
        // Doubled once, even when fill and stroke are both gradients.
        if ((s.contains("fill") && gradient(s.at("fill"))) ||
            (s.contains("stroke") && gradient(s.at("stroke"))))
            area *= 2;
        // The cap keeps extreme coordinates from producing huge costs.
        return kPerShape + std::min(area, 1e8);
    } catch (const std::exception&) {
        // A shape that cannot be measured costs just the base amount; DrawShape is what reports
        // its errors.
        return kPerShape;
    }
}

// Paints from next_ onwards and leaves the rest for the next call. With a budget of 10000 and
// costs of 6000, 3000 and 2000, the first two are painted (9000) and the third waits, as it would
// make 11000.
bool ArtPainting::Step(double budget) {
    if (done_) return true;
    try {
        double spent = 0;
        while (next_ < shapes_->size()) {
            const json& shape = (*shapes_)[next_];
            const double cost = ShapeCost(shape);
            // Nothing is spent before the first shape, so one is painted even if it exceeds the
            // budget. Without that exception an expensive shape would block the painting forever.
            if (spent > 0 && spent + cost > budget) break;
            DrawShape(*painter_, shape, "shapes[" + std::to_string(next_) + "]");
            ++next_;
            spent += cost;
        }
        done_ = next_ >= shapes_->size();
    } catch (const Bad& b) {
        Fail(b.what);
    } catch (const std::exception& e) {
        Fail(e.what());
    }
    return done_;
}

// Can be called at any point: an infinite budget paints whatever earlier slices left over. On
// success error is not touched, so the caller should judge by its own initial value or by the
// sprite.
Sprite ArtPainting::Finish(std::string& error) {
    Step(std::numeric_limits<double>::infinity());
    // The painter works on the texture by reference, so it goes before the texture can be released
    // below.
    painter_.reset();
    if (!error_.empty()) {
        error = error_;
        texture_.reset();
        return {};
    }
    Sprite s = Sprite::FromTexture(texture_, pivot_, ppu_, border_);
    s.SetName(name_);
    return s;
}

// The painting takes its own copy of the document, because it keeps a pointer into it while
// painting.
Sprite ArtDocument::Render(const json& doc, std::string_view name, std::string& error) {
    ArtPainting painting(doc, std::string(name));
    return painting.Finish(error);
}

Sprite ArtDocument::Parse(std::string_view text, std::string_view name, std::string& error) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "art '" + std::string(name) + "': not valid JSON";
        return {};
    }
    return Render(doc, name, error);
}

// The path doubles as the sprite's name and appears in error messages. The temporary painting
// lives until Finish has returned.
Sprite ArtDocument::LoadFile(const std::string& path, std::string& error) {
    return ArtPainting::FromFile(path)->Finish(error);
}

}  // namespace engine
