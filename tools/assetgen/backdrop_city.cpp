// The battle backdrop's three city depths per territory: faint far
// silhouettes, the middle buildings and the detailed near ones. Transparent
// above the roofs; each strip repeats every 320 units so the pieces join.
#include <cmath>

#include "backdrop_common.h"

namespace assetgen::backdrop {
namespace {

// Paints one strip of buildings or landscape. city() reads depth and territory from the file's
// stem, picks a drawing function for the territory and feeds it blocks that together fill one
// period. The building functions seed a Rand from the block, so when wrap() draws the same block
// again one period along, its random choices repeat. Depth decides colour, outline and detail.
// Many fills keep their path so that a stroke can follow; where none does, the path is cleared
// before the next shape is traced.
enum Depth { Near = 1, Middle = 2, Far = 3 };

// Index 6 is the first character after "bgCity", so "bgCity2_4" gives '2' - '0' = 2, the middle
// depth. A stem too short to have that character, or a character outside 1 to 3, falls back to 1,
// so callers get a valid depth.
int depthOf(const ImageSpec& s) {
    std::string st = s.stem();  // "bgCity2_4"
    int d = st.size() > 6 ? st[6] - '0' : 1;
    return d >= 1 && d <= 3 ? d : 1;
}

void box(Art& a, double x, double y, double w, double h, const Rgb& c, double r = 1) {
    a.roundRect(x, y, w, h, r), a.fill(c);
}

// The mast is one unit longer than len, so its foot sinks into the roof and leaves no gap. The
// lamp is centred on the tip and painted over the mast; a null light leaves it out.
void antenna(Art& a, double x, double top, double len, const Rgb& c, const Rgb* light = nullptr) {
    box(a, x - 0.7, top - len, 1.4, len + 1, c, 0.5);
    if (light) a.circle(x, top - len, 1.3), a.fill(*light);
}

// A vertical neon sign hanging on a face.
void neonSign(Art& a, double x, double y, double w, double h, const Rgb& c) {
    // The translucent halo reaches 1.5 units past the sign on each side and goes down first, so
    // the dark board covers its middle and only a glowing rim is left.
    a.roundRect(x - 1.5, y - 1.5, w + 3, h + 3, 2.5), a.fill(c.alpha(0.25));
    a.roundRect(x, y, w, h, 1.5), a.fill(hex(0x0a0a18), true), a.stroke(c, 1.2);
    // Bars stand in for lettering, 2 units tall every 5. The test keeps the last one more than a
    // unit above the foot: a 22 unit sign gets bars at 3, 8, 13 and 18.
    for (double yy = y + 3; yy + 2 < y + h - 1; yy += 5) box(a, x + 1.5, yy, w - 3, 2, c.alpha(0.85), 0.5);
}

// ---- Neon city (also the sky line of the first three territories) -------

void neonBuilding(Art& a, int depth, const Block& b, double x, double bottom, const Theme& th) {
    // Choices come from this one stream in a fixed order, so adding or removing a draw changes
    // what follows for the same block. The window grids take b.seed plus an offset and are not
    // affected.
    Rand r(b.seed);
    // The width taken off leaves a thin gap to the next block, narrower in the far line. Bodies
    // are drawn b.h + 2 tall, which pushes their rounded lower corners below the strip's foot and
    // out of sight.
    double top = bottom - b.h, w = b.w - (depth == Far ? 0.6 : 1.2);
    if (depth == Far) {
        box(a, x, top, w, b.h + 2, th.far);
        if (r.chance(0.4)) antenna(a, x + w / 2, top, b.h * 0.15, th.far);
        windows(a, x, top, w, bottom, 6, 8, 1.6, 2.2, th.haze.lighter(0.3).alpha(0.35), 0.18, b.seed + 1);
        return;
    }
    if (depth == Middle) {
        box(a, x, top, w, b.h + 2, th.mid);
        if (r.chance(0.5)) box(a, x + w * 0.2, top - 8, w * 0.6, 9, th.mid);
        if (r.chance(0.35)) antenna(a, x + w * 0.5, top - 8, 12, th.mid, &th.accent2);
        box(a, x, top, w, 1.5, th.haze.alpha(0.45), 0);
        windows(a, x, top, w, bottom, 6, 7, 2.4, 3, th.window.alpha(0.75), 0.25, b.seed + 2);
        if (r.chance(0.3)) neonSign(a, x + w - 8, top + 10, 5, 22, r.chance(0.5) ? th.accent : th.accent2);
        return;
    }
    // Near: setback towers with rooftop kit, windows, signs and billboards.
    Rgb body = th.nearBody, rim = th.nearEdge;
    a.roundRect(x, top, w, b.h + 2, 1.5), a.fillVertical(body.lighter(0.08), body.darker(0.15), true),
        a.stroke(kInk, 1.2);
    box(a, x + 1, top + 1, w - 2, 2, rim, 0.5);
    // next() stays below 1, so kind runs from 0 to 3. Kind 3 keeps a bare roof, and so does kind 0
    // on a tower too narrow for a setback.
    int kind = static_cast<int>(r.next() * 4);
    if (kind == 0 && w > 24) {  // setback
        // The upper storey takes 55% of the width, centred: a 40 unit tower gets 22 units starting
        // 9 in. It is 19 tall but starts 18 above the roof, so the two bodies overlap by one unit.
        double sw = w * 0.55, sx = x + (w - sw) / 2;
        a.roundRect(sx, top - 18, sw, 19, 1.2), a.fill(body, true), a.stroke(kInk, 1.2);
        box(a, sx + 1, top - 17, sw - 2, 1.6, rim, 0.5);
        antenna(a, sx + sw / 2, top - 18, 14, kInk, &kRed);
    } else if (kind == 1) {  // water tank on legs
        double tx = x + w * 0.25, tw = std::min(12.0, w * 0.4);
        box(a, tx + 1, top - 6, 1.2, 6, kInk, 0), box(a, tx + tw - 2, top - 6, 1.2, 6, kInk, 0);
        a.roundRect(tx, top - 15, tw, 10, 2), a.fill(body.lighter(0.1), true), a.stroke(kInk, 1);
        a.polygon({tx - 1, top - 15, tx + tw / 2, top - 20, tx + tw + 1, top - 15}), a.fill(kInk);
    } else if (kind == 2) {
        antenna(a, x + w * 0.7, top, 20, kInk, &th.accent2);
        antenna(a, x + w * 0.3, top, 10, kInk);
    }
    windows(a, x, top + 4, w, bottom, 7, 9, 3, 4, th.window, 0.28, b.seed + 3, hex(0x0a0c1a, 0.6));
    // Cell and pane sizes must equal those of the call above, so that accent panes land exactly on
    // existing ones. With no unlit colour given, panes that lose the draw are left as they were.
    if (r.chance(0.25)) windows(a, x, top + 4, w, bottom, 7, 9, 3, 4, th.accent.alpha(0.8), 0.12, b.seed + 4);
    // The width is tested first, so narrow towers don't use up a draw here. Towers without a
    // billboard, whether too narrow or unlucky, go on to the even chance of a neon sign, so no
    // tower carries both.
    if (w > 30 && r.chance(0.3)) {
        // A glowing billboard band across the face.
        double by = top + b.h * r.range(0.2, 0.45), bw = w - 8;
        Rgb c = r.chance(0.5) ? th.accent : th.accent2;
        a.roundRect(x + 4 - 2, by - 2, bw + 4, 14, 3), a.fill(c.alpha(0.25));
        a.roundRect(x + 4, by, bw, 10, 2), a.fillVertical(c.lighter(0.3), c.darker(0.3), true), a.stroke(kInk, 1);
        for (double bx = x + 8; bx < x + w - 8; bx += 6) box(a, bx, by + 3, 3, 4, kInk.alpha(0.5), 0.5);
    } else if (r.chance(0.5)) {
        neonSign(a, x + 3, top + 8, 6, std::min(40.0, b.h * 0.4), r.chance(0.5) ? th.accent : th.accent2);
    }
}

// ---- Ice fields: frozen plant under glaciers ------------------------------

void snowCap(Art& a, double x, double top, double w, const Rgb& snow) {
    cairo_t* cr = a.cr();
    // One closed outline runs along the wavy top from left to right, then back along the lower
    // edge from right to left, dropping into each icicle on the way. The icicle loop therefore
    // counts down; counting up would make the outline cross itself.
    cairo_move_to(cr, x - 1, top + 1);
    for (double sx = x - 1; sx <= x + w + 1; sx += 4) cairo_line_to(cr, sx, top - 2.5 + 1.5 * std::sin(sx * 0.9));
    cairo_line_to(cr, x + w + 1, top + 3);
    // Icicles hanging from the cap.
    for (double sx = x + w - 2; sx > x + 1; sx -= 5) {
        cairo_line_to(cr, sx, top + 3);
        // The remainder varies the length without a random source. At sx = 10, 73 leaves 3 after
        // division by 5, so the tip hangs 6 units under the cap's lower edge.
        cairo_line_to(cr, sx - 1.2, top + 3 + 3 + std::fmod(sx * 7.3, 5.0));
        cairo_line_to(cr, sx - 2.4, top + 3);
    }
    cairo_line_to(cr, x - 1, top + 3);
    cairo_close_path(cr);
    a.fill(snow);
}

void peaks(Art& a, double period, double bottom, double maxH, const Rgb& body, const Rgb& snow, unsigned seed,
           double width) {
    Rand r(seed);
    struct Peak {
        double x, hw, h;
    };
    std::vector<Peak> ps;
    // Peaks stand less than 70 apart and reach at least 35 to each side, so neighbouring feet meet
    // and no gap opens between them. Braces evaluate from left to right, which fixes the order of
    // the width and height draws.
    for (double x = 0; x < period; x += r.range(40, 70)) ps.push_back({x, r.range(35, 60), r.range(0.45, 1.0) * maxH});
    // Wrapping peak by peak, not the whole range at a time, keeps the stacking the same at both
    // ends: a later peak covers an earlier one there just as it does in the middle.
    for (const Peak& p : ps)
        wrap(width, period, [&](double o) {
            double cx = p.x + o;
            a.polygon({cx - p.hw, bottom + 2, cx, bottom - p.h, cx + p.hw, bottom + 2});
            a.fillVertical(body.lighter(0.1), body.darker(0.1));
            // Snow on the upper third, with a ragged lower edge.
            double sy = bottom - p.h * 0.65, sx = p.hw * 0.35;
            // The cap starts 35% of the way down and is 35% of the half-width to each side, so its
            // outer corners lie close to the slopes. The points between them alternate up and down
            // to roughen the edge.
            a.polygon(
                {cx, bottom - p.h, cx + sx, sy, cx + sx * 0.4, sy - 3, cx, sy + 2, cx - sx * 0.5, sy - 2, cx - sx, sy});
            a.fill(snow);
        });
}

void iceBuilding(Art& a, int depth, const Block& b, double x, double bottom, const Theme& th) {
    Rand r(b.seed);
    double top = bottom - b.h, w = b.w - 1.5;
    Rgb body = depth == Near ? th.nearBody : th.mid, snow = kWhite.alpha(depth == Near ? 0.95 : 0.8);
    // Kinds 0 and 1 need enough width for a tower or a dome. A narrower block falls through to the
    // plain snow-capped building at the end, so every block draws something.
    int kind = static_cast<int>(r.next() * 3);
    if (kind == 0 && w > 26) {
        // Cooling tower: waisted sides.
        cairo_t* cr = a.cr();
        cairo_move_to(cr, x, bottom + 2);
        // The control points pull both sides inward, mirrored at 22% and 78% of the width. The
        // foot takes the full width and the mouth runs from 12% to 88%, which is where the snow
        // rim is laid.
        cairo_curve_to(cr, x + w * 0.22, bottom - b.h * 0.5, x + w * 0.22, top + 6, x + w * 0.12, top);
        cairo_line_to(cr, x + w * 0.88, top);
        cairo_curve_to(cr, x + w * 0.78, top + 6, x + w * 0.78, bottom - b.h * 0.5, x + w, bottom + 2);
        cairo_close_path(cr);
        a.fillVertical(body.lighter(0.15), body.darker(0.2), true);
        if (depth == Near)
            a.stroke(kInk, 1.2);
        else
            cairo_new_path(cr);
        box(a, x + w * 0.12, top - 1, w * 0.76, 3, snow, 1.5);
        box(a, x + w * 0.3, bottom - b.h * 0.45, w * 0.4, 3, th.window.alpha(0.7), 1);
        if (depth == Near)
            for (int i = 0; i < 3; ++i) {  // vapour
                // Each puff rises 7 units, grows by 2 and drifts 3 to the right while it fades:
                // the first has radius 5 at 0.35 opacity, the third radius 9 at 0.15.
                double vy = top - 6 - i * 7, vr = 5 + i * 2;
                a.circle(x + w / 2 + i * 3, vy, vr), a.fill(kWhite.alpha(0.35 - i * 0.1));
            }
        return;
    }
    if (kind == 1 && w > 20) {
        // Domed hall.
        double dh = std::min(w * 0.45, b.h * 0.5), base = top + dh;
        a.roundRect(x, base, w, bottom - base + 2, 1), a.fillVertical(body.lighter(0.05), body.darker(0.2), true);
        if (depth == Near)
            a.stroke(kInk, 1.2);
        else
            cairo_new_path(a.cr());
        cairo_save(a.cr());
        // The scale turns a unit half circle into a dome w wide and dh high; with y pointing down,
        // pi to 2 pi is the upper half. Cairo keeps the traced path across a restore, so restoring
        // before the stroke gives an outline of even thickness. No older path may be current here,
        // since cairo_arc would join it with a straight line.
        cairo_translate(a.cr(), x + w / 2, base);
        cairo_scale(a.cr(), w / 2, dh);
        cairo_arc(a.cr(), 0, 0, 1, M_PI, 2 * M_PI);
        cairo_restore(a.cr());
        a.fillVertical(snow, body.lighter(0.3), true);
        if (depth == Near)
            a.stroke(kInk, 1.2);
        else
            cairo_new_path(a.cr());
        windows(a, x, base + 2, w, bottom, 7, 9, 3.5, 3, th.window, 0.5, b.seed + 1);
        return;
    }
    a.roundRect(x, top, w, b.h + 2, 1), a.fillVertical(body.lighter(0.1), body.darker(0.2), true);
    if (depth == Near)
        a.stroke(kInk, 1.2);
    else
        cairo_new_path(a.cr());
    windows(a, x, top + 4, w, bottom, 7, 9, 3, 4, th.window, depth == Near ? 0.45 : 0.3, b.seed + 2,
            hex(0x10203a, 0.5));
    // The mast goes up before the snow cap, so the snow buries its foot.
    if (r.chance(0.5)) antenna(a, x + w * 0.6, top, 12, depth == Near ? kInk : body, &th.accent2);
    snowCap(a, x, top, w, snow);
}

// ---- Volcanic foundry ------------------------------------------------------

void volcanoes(Art& a, double period, double bottom, double maxH, const Theme& th, double width) {
    Rand r(501);
    // Starting at 30 with a step of 160 gives two cones, at 30 and 190. The step is half the 320
    // period, so the spacing stays even across the join. Size is drawn outside the lambda, so a
    // cone's copies share it.
    for (double x = 30; x < period; x += 160) {
        double h = maxH * r.range(0.75, 1.0), hw = r.range(70, 95), cw = 9;
        wrap(width, period, [&](double o) {
            double cx = x + o;
            a.polygon({cx - hw, bottom + 2, cx - cw, bottom - h, cx + cw, bottom - h, cx + hw, bottom + 2});
            // The cone is filled before the glow and the lava, which must lie on top. The glow's
            // outer colour has zero alpha, so its circle fades out without a visible rim.
            a.fillVertical(th.far.lighter(0.05), th.far.darker(0.2));
            // Glow at the crater and lava runs down the flank.
            a.circle(cx, bottom - h, 16), a.fillRadial(cx, bottom - h, 16, th.accent2.alpha(0.8), th.accent.alpha(0));
            cairo_t* cr = a.cr();
            cairo_move_to(cr, cx - 3, bottom - h + 1);
            cairo_curve_to(cr, cx - 10, bottom - h * 0.6, cx + 4, bottom - h * 0.4, cx - 8, bottom - h * 0.1);
            a.stroke(th.accent.alpha(0.8), 1.6);
            cairo_move_to(cr, cx + 4, bottom - h + 1);
            cairo_curve_to(cr, cx + 12, bottom - h * 0.7, cx + 6, bottom - h * 0.5, cx + 18, bottom - h * 0.2);
            a.stroke(th.accent.alpha(0.6), 1.2);
        });
    }
}

void foundryBuilding(Art& a, int depth, const Block& b, double x, double bottom, const Theme& th) {
    Rand r(b.seed);
    double top = bottom - b.h, w = b.w - 1.5;
    Rgb body = depth == Near ? th.nearBody : th.mid;
    bool outline = depth == Near;
    // Call this after a fill that kept its path. It either strokes the outline or drops the path;
    // without it, the path would still be current when the next shape is traced.
    auto finish = [&] { outline ? a.stroke(kInk, 1.2) : cairo_new_path(a.cr()); };
    int kind = static_cast<int>(r.next() * 3);
    if (kind == 0) {
        // Forge chimney, hot at the mouth.
        double cw = std::min(w * 0.4, 12.0), cx = x + (w - cw) / 2;
        // The hall begins 45% of the way down and the chimney ends at 46%, so they overlap
        // slightly and no sky shows between them.
        a.roundRect(x, top + b.h * 0.45, w, b.h * 0.55 + 2, 1),
            a.fillVertical(body.lighter(0.1), body.darker(0.2), true), finish();
        a.polygon({cx, top, cx + cw, top, cx + cw + 2, top + b.h * 0.46, cx - 2, top + b.h * 0.46});
        a.fillVertical(body.lighter(0.15), body, true), finish();
        a.circle(cx + cw / 2, top, cw), a.fillRadial(cx + cw / 2, top, cw, th.accent2.alpha(0.7), th.accent.alpha(0));
        box(a, cx - 1, top, cw + 2, 2.5, th.accent, 1);
        windows(a, x, top + b.h * 0.5, w, bottom, 8, 10, 4, 5, th.window, 0.55, b.seed + 1);
        return;
    }
    // Basalt block with a stepped crown and furnace-lit slits.
    a.polygon({x, bottom + 2, x, top + 6, x + 5, top, x + w - 5, top, x + w, top + 6, x + w, bottom + 2});
    a.fillVertical(body.lighter(0.1), body.darker(0.25), true), finish();
    box(a, x + 5, top, w - 10, 1.5, th.accent.alpha(0.5), 0);
    windows(a, x, top + 6, w, bottom, 7, 11, 2.5, 6, th.window, depth == Near ? 0.5 : 0.35, b.seed + 2,
            hex(0x000000, 0.35));
    if (depth == Near && r.chance(0.5)) {
        // A lava gutter pouring down the face.
        double gx = x + w * r.range(0.25, 0.75);
        a.roundRect(gx - 1.5, top + b.h * 0.3, 3, b.h * 0.7 + 2, 1.5), a.fillVertical(th.accent2, th.accent);
        // The glow is wider than the gutter and is laid over it at low opacity, tinting the wall
        // on both sides while the lava still shows through.
        a.roundRect(gx - 4, top + b.h * 0.3 - 2, 8, b.h * 0.7 + 4, 4), a.fill(th.accent.alpha(0.2));
    }
}

// ---- Factory ---------------------------------------------------------------

void factoryBuilding(Art& a, int depth, const Block& b, double x, double bottom, const Theme& th) {
    Rand r(b.seed);
    double top = bottom - b.h, w = b.w - 1.5;
    Rgb body = depth == Near ? th.nearBody : depth == Middle ? th.mid : th.far;
    bool outline = depth == Near;
    auto finish = [&] { outline ? a.stroke(kInk, 1.2) : cairo_new_path(a.cr()); };
    // Cranes only up close: at a distance their hooks read as floating bars.
    int kind = static_cast<int>(r.next() * (depth == Far ? 2 : depth == Middle ? 3 : 4));
    if (kind == 0) {
        // Smokestacks with banded tops and their smoke.
        int n = w > 30 ? 2 : 1;
        double base = top + b.h * 0.55;
        a.roundRect(x, base, w, bottom - base + 2, 1), a.fill(body, true), finish();
        for (int i = 0; i < n; ++i) {
            // A single stack stands in the middle; a pair stands at 30% and 70% of the width, the
            // second one 10 units shorter. At w = 40 their left edges are 8.5 and 24.5 units in.
            double sw = 7, sx = x + w * (n == 1 ? 0.5 : 0.3 + 0.4 * i) - sw / 2, st = top + i * 10;
            a.polygon({sx, st, sx + sw, st, sx + sw + 1.5, base + 1, sx - 1.5, base + 1}),
                a.fill(body.lighter(0.05), true), finish();
            box(a, sx - 0.5, st + 3, sw + 1, 2, th.accent.alpha(depth == Far ? 0.35 : 0.8), 0);
            if (depth != Far)
                for (int k = 0; k < 3; ++k)
                    a.circle(sx + sw / 2 + k * 4, st - 5 - k * 6, 4 + k * 2), a.fill(hex(0x8a7a70, 0.35 - k * 0.1));
        }
        return;
    }
    if (kind == 1) {
        // Saw-tooth roofed hall.
        double roofH = 9, base = top + roofH;
        a.roundRect(x, base, w, bottom - base + 2, 0), a.fillVertical(body.lighter(0.08), body.darker(0.2), true),
            finish();
        // At least one tooth keeps the division below valid. A 30 unit hall gets two teeth of 15,
        // so they always fill the roof exactly.
        int teeth = std::max(1, static_cast<int>(w / 12));
        double tw = w / teeth;
        for (int i = 0; i < teeth; ++i) {
            double tx = x + i * tw;
            a.polygon({tx, base, tx + tw, top, tx + tw, base}), a.fill(body.lighter(0.12), true), finish();
            if (depth != Far)
                a.polygon({tx + tw - 2.5, top + 2, tx + tw - 0.8, top + 1, tx + tw - 0.8, base - 1}),
                    a.fill(th.window.alpha(0.7));
        }
        if (depth != Far) windows(a, x, base + 2, w, bottom, 9, 10, 5, 4, th.window, 0.4, b.seed + 1);
        return;
    }
    if (kind == 2) {
        // Storage tank with a ladder.
        double tw = std::min(w - 2, 34.0), tx = x + (w - tw) / 2, tt = top + 6;
        a.roundRect(tx, tt, tw, bottom - tt + 2, 4), a.fillVertical(body.lighter(0.2), body.darker(0.2), true),
            finish();
        cairo_save(a.cr());
        cairo_translate(a.cr(), tx + tw / 2, tt + 2);
        cairo_scale(a.cr(), tw / 2, 5);
        cairo_arc(a.cr(), 0, 0, 1, M_PI, 2 * M_PI);
        cairo_restore(a.cr());
        // The half ellipse is left open: a fill closes it by itself, while the stroke follows only
        // the curved edge and draws no line across the tank.
        a.fill(body.lighter(0.25), true), finish();
        for (double ly = tt + 4; ly < bottom - 2; ly += 4) box(a, tx + tw * 0.75, ly, 5, 0.8, kInk.alpha(0.7), 0);
        box(a, tx, tt + (bottom - tt) * 0.4, tw, 3, th.accent.alpha(0.85), 0);
        return;
    }
    // Gantry crane over a low block.
    double base = top + b.h * 0.5;
    a.roundRect(x, base, w, bottom - base + 2, 1), a.fill(body, true), finish();
    windows(a, x, base + 2, w, bottom, 8, 9, 4, 4, th.window, 0.45, b.seed + 2);
    cairo_t* cr = a.cr();
    for (double gx : {x + 3, x + w - 4}) box(a, gx, top, 1.6, base - top, kInk.alpha(0.85), 0);
    // The beam overhangs the block's right side by 9 units. Cable and hook are painted afterwards,
    // so they hang in front of the legs and the block.
    a.roundRect(x + 1, top - 2, w + 8, 4, 1), a.fill(th.accent.darker(0.35), true);
    outline ? a.stroke(kInk, 1) : cairo_new_path(cr);
    box(a, x + w * 0.6, top + 1, 1, 14, kInk, 0);
    box(a, x + w * 0.6 - 3, top + 15, 7, 5, th.accent, 1);
}

// ---- Sky fortress / space station ------------------------------------------

void stationBuilding(Art& a, int depth, const Block& b, double x, double bottom, const Theme& th) {
    Rand r(b.seed);
    double top = bottom - b.h, w = b.w - 1.5;
    Rgb body = depth == Near ? th.nearBody : depth == Middle ? th.mid : th.far;
    bool outline = depth == Near;
    auto finish = [&] { outline ? a.stroke(kInk, 1.2) : cairo_new_path(a.cr()); };
    int kind = static_cast<int>(r.next() * 3);
    if (kind == 0) {
        // Needle spire on a flared base.
        double cx = x + w / 2, sw = std::max(4.0, w * 0.18);
        // The outline climbs from the wide foot to a narrow waist at 30% of the height, then
        // tapers to the tip. The waist's half-width is at least 4, so thin blocks still get a
        // visible spire.
        a.polygon({x, bottom + 2, cx - sw, bottom - b.h * 0.3, cx - sw * 0.4, top, cx + sw * 0.4, top, cx + sw,
                   bottom - b.h * 0.3, x + w, bottom + 2});
        a.fillVertical(body.lighter(0.15), body.darker(0.15), true), finish();
        antenna(a, cx, top, 10, body.lighter(0.2), &th.accent2);
        for (double ry = top + 10; ry < bottom - 6; ry += 14)
            box(a, cx - sw * 0.5, ry, sw, 1.5, th.accent.alpha(depth == Far ? 0.3 : 0.8), 0.5);
        return;
    }
    if (kind == 1 && w > 22) {
        // Observation dome on a column.
        double dr = std::min(w * 0.45, 20.0), cx = x + w / 2, dy = top + dr;
        a.roundRect(cx - w * 0.2, dy, w * 0.4, bottom - dy + 2, 2),
            a.fillVertical(body.lighter(0.1), body.darker(0.2), true), finish();
        a.roundRect(x, bottom - b.h * 0.25, w, b.h * 0.25 + 2, 2), a.fill(body, true), finish();
        // A new sub-path gives the arc no current point, so no line leads into it. Closing it adds
        // the flat base, whose edge the collar then covers.
        cairo_new_sub_path(a.cr());
        cairo_arc(a.cr(), cx, dy, dr, M_PI, 2 * M_PI);
        cairo_close_path(a.cr());
        a.fillVertical(th.window.alpha(depth == Far ? 0.35 : 0.8), th.accent2.alpha(depth == Far ? 0.2 : 0.5), true),
            finish();
        box(a, cx - dr, dy - 1, 2 * dr, 2.5, body.lighter(0.2), 1);
        return;
    }
    // Hull block with porthole rows and a light strip.
    a.roundRect(x, top, w, b.h + 2, 4), a.fillVertical(body.lighter(0.12), body.darker(0.2), true), finish();
    if (depth == Far) return;
    box(a, x + 2, top + 3, w - 4, 1.5, th.accent.alpha(0.8), 0.5);
    // Portholes use their own stream because their number depends on the building's size. Drawing
    // them from r would make the antenna choice below depend on that size too.
    Rand wr(b.seed + 7);
    for (double py = top + 10; py < bottom - 6; py += 11)
        for (double px = x + 6; px < x + w - 4; px += 9)
            if (wr.chance(0.55))
                a.circle(px, py, 2.2), a.fill(th.window.alpha(wr.range(0.6, 1)), true), a.stroke(kInk.alpha(0.6), 0.8);
    if (r.chance(0.5)) antenna(a, x + w * 0.3, top, 16, kInk, &th.accent2);
}

using BuildingFn = void (*)(Art&, int, const Block&, double, double, const Theme&);

// Territories 1 to 3 share neonBuilding and differ in their theme alone. In the far line,
// territories 4 and 5 return early with mountains, so iceBuilding and foundryBuilding are called
// for the near and middle depths only.
void city(Art& a, const ImageSpec& s) {
    int t = themeOf(s), depth = depthOf(s);
    Theme th = theme(t);
    double w = a.width(), h = a.height(), bottom = h;
    // Heights as fractions of the piece: the far line rises highest.
    struct Shape {
        double minW, maxW, minH, maxH;
    };
    Shape sh = depth == Near     ? Shape{26, 50, 0.22, 0.5}
               : depth == Middle ? Shape{18, 36, 0.3, 0.6}
                                 : Shape{12, 28, 0.35, 0.75};
    BuildingFn fn = neonBuilding;
    if (t == 4)
        fn = iceBuilding;
    else if (t == 5)
        fn = foundryBuilding;
    else if (t == 6)
        fn = factoryBuilding;
    else if (t == 7)
        fn = stationBuilding;

    if (depth == Far && t == 4) {
        peaks(a, kCityPeriod, bottom, h * 0.85, th.far, kWhite.alpha(0.85), 401, w);
        return;
    }
    if (depth == Far && t == 5) {
        volcanoes(a, kCityPeriod, bottom, h * 0.8, th, w);
        return;
    }
    // The seed differs for each pair of territory and depth: territory 2 at depth 3 uses 203.
    // Blocks are stretched or squeezed to fill 320 exactly, so final widths can differ from the
    // limits in Shape.
    auto bs = blocks(kCityPeriod, sh.minW, sh.maxW, h * sh.minH, h * sh.maxH, 100 * t + depth);
    Rand gaps(7 * t + depth);
    for (const Block& b : bs) {
        // The near line leaves gaps so the middle one shows between its blocks.
        if (depth == Near && gaps.chance(0.3)) continue;
        // A block near the left edge is drawn again 320 units further on, which fills the strip's
        // extra width. Gaps are decided before this call, so a skipped block is missing from both
        // places.
        wrap(w, kCityPeriod, [&](double o) { fn(a, depth, b, b.x + o, bottom, th); });
    }
}

// The first wildcard is the depth and the second the territory. At 342 wide, the last 22 units of
// a piece repeat its first 22.
const Register kCity({
    {"images/background/bgCity*_*.png", 342, 160, city},
});

}  // namespace
}  // namespace assetgen::backdrop
