#include "engine/render/art_document.hpp"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/render/painter.hpp"
#include "engine/render/rich_text.hpp"

namespace engine {

namespace {

using json = nlohmann::json;

struct Bad {
    std::string what;
};

float Num(const json& j, const std::string& where) {
    if (!j.is_number()) throw Bad{where + ": expected a number"};
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e6) throw Bad{where + ": number out of range"};
    return static_cast<float>(v);
}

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

TextAnchor AnchorOf(const std::string& s, const std::string& where) {
    static const char* names[] = {"upperleft",  "uppercenter",  "upperright",
                                  "middleleft", "middlecenter", "middleright",
                                  "lowerleft",  "lowercenter",  "lowerright"};
    for (int i = 0; i < 9; ++i)
        if (s == names[i]) return static_cast<TextAnchor>(i);
    throw Bad{where + ": '" + s + "' is not an alignment"};
}

void DrawShape(Painter& p, const json& s, const std::string& where) {
    if (!s.is_object()) throw Bad{where + ": expected an object"};
    auto kindIt = s.find("shape");
    if (kindIt == s.end() || !kindIt->is_string()) throw Bad{where + ".shape: missing"};
    const std::string kind = kindIt->get<std::string>();
    const bool hasFill = s.contains("fill");
    const bool hasStroke = s.contains("stroke");
    const float strokeWidth = NumOr(s, "strokeWidth", 2, where);
    auto fill = [&] { return PaintOf(s.at("fill"), where + ".fill"); };
    auto stroke = [&] { return PaintOf(s.at("stroke"), where + ".stroke"); };
    if (kind == "rect") {
        const Rect r = RectOf(s.value("rect", json()), where + ".rect");
        const float radius = NumOr(s, "radius", 0, where);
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
        if (s.contains("language") && s.at("language").is_string())
            st.language = s.at("language").get<std::string>();
        p.DrawText(t->get<std::string>(), RectOf(s.value("rect", json()), where + ".rect"), st);
    } else {
        throw Bad{where + ".shape: unknown shape '" + kind + "'"};
    }
}

}  // namespace

Sprite ArtDocument::Render(const json& doc, std::string_view name, std::string& error) {
    const std::string prefix = "art '" + std::string(name) + "': ";
    try {
        if (!doc.is_object()) throw Bad{"expected an object"};
        const float fw = Num(doc.value("width", json()), "width"),
                    fh = Num(doc.value("height", json()), "height");
        if (!(fw >= 1 && fw <= kMaxSide && fh >= 1 && fh <= kMaxSide))
            throw Bad{"width/height: from 1 to 2048"};
        const int w = static_cast<int>(fw), h = static_cast<int>(fh);
        Vector2 pivot{0.5f, 0.5f};
        if (doc.contains("pivot")) pivot = Vec(doc.at("pivot"), "pivot");
        const float ppu = NumOr(doc, "pixelsPerUnit", 100, "");
        if (!(ppu > 0)) throw Bad{"pixelsPerUnit: must be positive"};
        SpriteBorder border;
        if (doc.contains("border")) {
            const Rect b = RectOf(doc.at("border"), "border");
            border = {b.x, b.y, b.width, b.height};
        }
        auto tex = Texture::Create(w, h, std::string(name));
        if (!tex) throw Bad{"texture size not allowed"};
        Painter painter(*tex);
        if (auto it = doc.find("shapes"); it != doc.end()) {
            if (!it->is_array()) throw Bad{"shapes: expected a list"};
            if (it->size() > kMaxShapes) throw Bad{"shapes: too many"};
            for (std::size_t i = 0; i < it->size(); ++i)
                DrawShape(painter, (*it)[i], "shapes[" + std::to_string(i) + "]");
        }
        Sprite s = Sprite::FromTexture(tex, pivot, ppu, border);
        s.SetName(std::string(name));
        return s;
    } catch (const Bad& b) {
        error = prefix + b.what;
    } catch (const std::exception& e) {
        error = prefix + e.what();
    }
    return {};
}

Sprite ArtDocument::Parse(std::string_view text, std::string_view name, std::string& error) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "art '" + std::string(name) + "': not valid JSON";
        return {};
    }
    return Render(doc, name, error);
}

Sprite ArtDocument::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "art '" + path + "': file not found";
        return {};
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    if (text.size() > 4 * 1024 * 1024) {
        error = "art '" + path + "': file too large";
        return {};
    }
    return Parse(text, path, error);
}

}  // namespace engine
