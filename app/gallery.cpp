/*
 * Scans the resource roots for skeleton exports and shows them a page at a time in a grid, each
 * cell running through its export's animations. create() scans once, builds the page and hooks the
 * frame tick, which then drives everything through advance(). The touch handler and the animation
 * callbacks only leave flags, and advance() acts on them, so neither cells nor animations change
 * in the middle of a callback. The tick holds a pointer to the scene, so destroy() has to unhook
 * it before the scene goes.
 */
#include "app/gallery.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/engine.h"
#include "engine/skeleton_data.h"
#include "engine/skeleton_view.h"
#include "engine/storage.h"

namespace vz {

std::vector<GalleryEntry> galleryEntries(const Resources& resources) {
    std::map<std::string, GalleryEntry> found;  // by path: the first root wins
    for (const auto& root : resources.roots()) {
        std::error_code ec;
        // The calls in the body reuse ec, but increment() sets it afresh before the loop tests it.
        // An error on one file therefore skips that file, while an error of the walk itself, such
        // as a missing root, ends this root and moves on to the next.
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const auto& path = it->path();
            if (path.extension() != ".json" || !it->is_regular_file(ec)) continue;
            std::string rel = std::filesystem::relative(path, root, ec).generic_string();
            // Tested before the file is read, so a path already taken costs no second parse.
            if (ec || found.count(rel)) continue;
            auto text = readTextFile(path);
            auto json = text ? parseJson(*text) : std::nullopt;
            if (!json || !json->is_object() || !json->contains("bones")) continue;
            // The default folder comes from the stem alone: "bugs/fly.json" gives "images/fly/",
            // without the subfolder.
            GalleryEntry e{path.stem().string(), rel, "images/" + path.stem().string() + "/"};
            // The header names the attachments' folder when it is not the kind's own, as our exporter writes it.
            const Record& header = (*json)["skeleton"];
            // A file without a header yields null here, which fails is_object(), and the default
            // folder stays.
            if (header.is_object() && header.contains("images") && header["images"].is_string()) {
                std::string folder = header["images"].get<std::string>();
                // "./images/orc" becomes "images/orc" and then "images/orc/". A folder outside
                // images/, the bare "images/" or an unsafe path leaves the default in place.
                if (folder.rfind("./", 0) == 0) folder = folder.substr(2);
                if (!folder.empty() && folder.back() != '/') folder += '/';
                if (folder.rfind("images/", 0) == 0 && folder != "images/" && isSafeRelativePath(folder))
                    e.imageFolder = folder;
            }
            found[rel] = e;
        }
    }
    std::vector<GalleryEntry> out;
    for (auto& [rel, e] : found) out.push_back(e);
    // Two files in different folders can share a stem; the path then settles their order, so pages
    // come out the same on each run.
    std::sort(out.begin(), out.end(), [](const GalleryEntry& a, const GalleryEntry& b) {
        return a.name != b.name ? a.name < b.name : a.jsonPath < b.jsonPath;
    });
    return out;
}

int galleryPageCount(size_t kinds) {
    // Rounds up: 12 kinds fill one page, 13 need two. No kinds still count as one page, which
    // keeps the clamp in create() and the modulo in turnPage() valid.
    return std::max(1, static_cast<int>((kinds + kGalleryPageSize - 1) / kGalleryPageSize));
}

namespace {

// Three by four must hold kGalleryPageSize cells; a larger page size alone would push the extra
// rows below the screen.
constexpr int kColumns = 3, kRows = 4;
constexpr float kHeader = 28, kFitWidth = 92, kFitHeight = 84;
const char* kFont = "Rubik-Regular.ttf";

// One kind playing its animations one after another, each once.
struct Cell {
    std::shared_ptr<SkeletonView> view;
    std::shared_ptr<Text> animation, event;
    std::vector<std::string> names;
    // Counts up without a reset; playNext() takes it modulo the number of names.
    size_t next = 0;
    bool completed = false;
};

std::shared_ptr<Text> label(const Engine& engine, const std::string& s, float size, Color color, float x, float y) {
    auto t = engine.newText(s, kFont, size);
    t->color = color;
    t->x = x, t->y = y;
    return t;
}

class GalleryScene : public Scene {
public:
    GalleryScene(Engine& engine, int page) : engine_(engine), page_(page) {}

    void create(const Params& params) override {
        kinds_ = galleryEntries(engine_.resources);
        if (params.is_object() && params.contains("page") && params["page"].is_number_integer())
            page_ = params["page"].get<int>();
        // build() subtracts 1 from the page and converts it to size_t, so a page of 0 would wrap
        // to a huge index. Out of range, 0 becomes 1, and 9 of 3 pages becomes 3.
        page_ = std::clamp(page_, 1, galleryPageCount(kinds_.size()));
        build();
        tick_ = engine_.onFrame([this](double dtMs) { advance(dtMs); });
    }

    void destroy() override { engine_.removeListener(tick_); }

private:
    void build() {
        const float w = engine_.contentWidth(), h = engine_.contentHeight();
        auto bg = make<Rect>(w, h);
        bg->fill = {0.08f, 0.09f, 0.12f, 1};
        bg->anchorX = bg->anchorY = 0;
        bg->name = "galleryBackground";
        // A tap turns the page.
        bg->addTouch([this](TouchEvent& e) {
            // Rebuilding here would remove the background while its own handler is still running.
            if (e.phase == TouchPhase::Ended) turnPage_ = true;
            return true;
        });
        view->insert(bg);

        int pages = galleryPageCount(kinds_.size());
        std::string title = kinds_.empty()
                                ? "Skeleton gallery: no exports found"
                                : "Skeleton gallery  " + std::to_string(page_) + " / " + std::to_string(pages);
        auto heading = label(engine_, title, 13, {1, 1, 1, 1}, w / 2, kHeader / 2);
        heading->name = "galleryTitle";
        view->insert(heading);

        const float cellW = w / kColumns, cellH = (h - kHeader) / kRows;
        size_t first = static_cast<size_t>(page_ - 1) * kGalleryPageSize;
        for (size_t i = first; i < kinds_.size() && i < first + kGalleryPageSize; ++i) {
            // The place within the page, row by row: 7 gives column 1 and row 2, so its middle
            // lies 1.5 cell widths from the left.
            int at = static_cast<int>(i - first);
            float cx = cellW * static_cast<float>(at % kColumns + 0.5);
            float top = kHeader + cellH * static_cast<float>(at / kColumns);
            addCell(kinds_[i], cx, top, cellW, cellH);
        }
    }

    void addCell(const GalleryEntry& kind, float cx, float top, float cellW, float cellH) {
        auto frame = make<Rect>(cellW - 4, cellH - 4);
        frame->fill = {0.14f, 0.16f, 0.21f, 1};
        frame->stroke = {0.35f, 0.4f, 0.5f, 1};
        frame->strokeWidth = 1;
        frame->x = cx, frame->y = top + cellH / 2;
        view->insert(frame);

        // Held by pointer because the callbacks below keep the cell's address, which must not move
        // when cells_ grows.
        auto cell = std::make_unique<Cell>();
        auto data = readSkeletonData(engine_.resources, kind.jsonPath, kind.imageFolder, 1);
        cell->view = make<SkeletonView>(data, engine_.log);
        cell->view->name = "skeleton:" + kind.name;
        for (const auto& a : data->animations) cell->names.push_back(a.name);

        // Fit the setup pose into the cell.
        cell->view->advance(0);
        Bounds b = cell->view->contentBounds();
        // At least 1 each way, so an empty or flat pose does not divide by zero. The smaller ratio
        // wins: 184 by 100 gives 0.5 from the width, not 0.84 from the height.
        float bw = std::max(1.0f, b.xMax - b.xMin), bh = std::max(1.0f, b.yMax - b.yMin);
        float s = std::min(kFitWidth / bw, kFitHeight / bh);
        float midY = top + 8 + kFitHeight / 2;
        cell->view->xScale = cell->view->yScale = s;
        // Centres the pose's box rather than its origin: with xMin -20, bw 80 and s 0.5 the box's
        // middle is at 20, so the view sits 10 left of cx.
        cell->view->x = cx - (b.xMin + bw / 2) * s;
        cell->view->y = midY - (b.yMin + bh / 2) * s;
        // Beams and blasts stay inside their own cell.
        auto clipped = make<Group>();
        clipped->clip = Bounds{cx - cellW / 2 + 2, top + 2, cx + cellW / 2 - 2, top + cellH - 2};
        clipped->insert(cell->view);
        view->insert(clipped);

        float nameSize = kind.name.size() > 18 ? 7.5f : 9;
        auto name = label(engine_, kind.name, nameSize, {1, 1, 1, 1}, cx, top + cellH - 30);
        name->name = "galleryName";
        view->insert(name);
        // playNext() replaces this text at once if there is an animation to play; otherwise it
        // stays.
        cell->animation =
            label(engine_, data->loaded ? "" : "(export unreadable)", 8, {0.6f, 0.8f, 1, 1}, cx, top + cellH - 19);
        view->insert(cell->animation);
        cell->event = label(engine_, "", 8, {1, 0.85f, 0.2f, 1}, cx, top + cellH - 9);
        cell->event->name = "galleryEvent";
        view->insert(cell->event);

        Cell* c = cell.get();
        AnimationState& state = c->view->state;
        // The state is told nothing from inside its own callbacks: the frame tick moves on.
        state.onComplete = [c](const std::string&) { c->completed = true; };
        state.onEvent = [this, c](const std::string&, const Event& e) {
            c->event->setText(e.name);
            c->event->alpha = 1;
            // An event that fires during an earlier fade starts over at full alpha; the old tween
            // would go on dimming the new text.
            engine_.tweens.cancelNode(c->event.get());
            engine_.tweens.to(c->event, {.alpha = 0.0f}, {.time = 900, .delay = 300});
        };
        playNext(*c);
        cells_.push_back(std::move(cell));
    }

    void playNext(Cell& c) {
        if (c.names.empty()) return;
        // With two names the picks run 0, 1, 0, 1; a single name is simply played again.
        const std::string& name = c.names[c.next++ % c.names.size()];
        c.view->state.setAnimation(name, false);
        c.animation->setText(name);
    }

    void advance(double dtMs) {
        // Done before the loop, since it replaces the cells the loop walks; the new ones get their
        // first step in this same frame.
        if (turnPage_) turnPage();
        for (auto& c : cells_) {
            c->view->advance(static_cast<float>(dtMs / 1000));
            if (c->completed) {
                c->completed = false;
                playNext(*c);
            }
        }
    }

    // Between frames, never inside the touch that asked for it.
    void turnPage() {
        turnPage_ = false;
        // Wraps round: of 3 pages, 1 goes to 2 and 3 goes back to 1.
        page_ = page_ % galleryPageCount(kinds_.size()) + 1;
        cells_.clear();
        view->removeAll();
        build();
    }

    Engine& engine_;
    int page_;
    std::vector<GalleryEntry> kinds_;
    std::vector<std::unique_ptr<Cell>> cells_;
    ListenerId tick_ = 0;
    bool turnPage_ = false;
};

}  // namespace

std::unique_ptr<Scene> newGalleryScene(Engine& engine, int page) {
    return std::make_unique<GalleryScene>(engine, page);
}

}  // namespace vz
