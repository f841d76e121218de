#pragma once
// The battle screen's frame around the fight, as the board draws it: the
// board background and the attack/defence strip, the coin counter and back
// button, both vertical life bars with their previews, portraits and blink,
// the agro bar, the error bar's shake and the full-screen phase banners.
// Also the two operations that change and show the hero's health.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/battle_ports.h"
#include "board/board_common.h"
#include "engine/display.h"
#include "kit/image_button.h"
#include "shell/game.h"

namespace vz {

class BoardFrame final : public BoardFramePort {
public:
    // `back` lies under everything of the board, `errorLayer` over the input
    // row (both board-local); `top` and `lifeBars` are in screen coordinates.
    BoardFrame(Game& game, BattleValues& values, Group& back, Group& errorLayer, Group& top, Group& lifeBars,
               const SpecialHooks& hooks, TurnPort& turns);
    ~BoardFrame();
    BoardFrame(const BoardFrame&) = delete;
    BoardFrame& operator=(const BoardFrame&) = delete;

    void decreasePlayerHealth(double amount) override;
    void updatePlayerHealth(bool heal, std::optional<double> amount) override;
    void showError() override;
    void showPhase(const std::string& phase) override;
    // A phase banner (and its veil) is on screen.
    bool bannerShown() const;
    void blinkPlayerLifeBar() override;
    void blinkEnemyLifeBar() override;
    void setBoardLook(bool defence) override;
    void setAgroBar(double scale) override;
    void setEnemyLifeBarStyle(const std::string& tag) override;
    void setEnemyLifeBar(double share) override;
    void refillEnemyLifeBar() override;
    void setEnemyPortrait(const std::string& image) override;
    void setPlayerPortrait(const std::string& image) override;
    void drawLifeBars() override;
    // The damage preview's bars; the enemy's live bar loses any tint.
    void setPreviewBars(double playerShare, double enemyShare) override;

    // Full-screen pictures over the whole fight (the critical overlay).
    Group& overlayLayer() { return *overlay_; }
    // Lifts the frame's top group over everything the scene added later.
    void bringToFront();
    // The screen hides: blinks and the banner follower stop.
    void stopForHide();

    static constexpr const char* kPlayerBlinkTag = "inOutPlayerTempLifeBar";
    static constexpr const char* kEnemyBlinkTag = "inOutEnemyTempLifeBar";

private:
    struct LifeBar {
        std::shared_ptr<Image> outer, live, temp, overlay, icon;
        float x = 0;
        bool blinking = false;
    };
    void buildBoard(Group& back, Group& errorLayer);
    void buildTop(Group& top);
    void buildLifeBars(Group& lifeBars);
    void buildBanners();
    LifeBar makeBar(Group& into, const std::string& prefix, float x);
    void styleBar(LifeBar& bar, const std::string& fill, const std::string& frame, const std::string& tiles,
                  float fillHeight, float frameHeight);
    void blink(LifeBar& bar, const char* tag);
    void blinkStep(const std::weak_ptr<Image>& bar, const std::string& tag, float toAlpha);
    void floatText(const std::string& text);
    void shakeStep(int gen, int left);

    Game& game_;
    BattleValues& values_;  // the battle's
    TurnPort& turns_;
    const SpecialHooks& hooks_;
    float screenW_, screenH_, boardTop_;

    std::shared_ptr<Image> bg_, atk_, def_, errorBar_;
    std::shared_ptr<Rect> errorBacking_;
    Point errorHome_;
    int errorGen_ = 0;
    TimerId shakeTimer_ = 0;

    std::shared_ptr<Text> coinText_;
    std::shared_ptr<ImageButton> backButton_;
    std::shared_ptr<Group> topGroup_, float_, overlay_, banner_;

    LifeBar player_, enemy_;
    std::shared_ptr<Image> agroBack_, agroFill_;

    std::shared_ptr<Rect> veil_;
    std::shared_ptr<Image> glow_, atkBand_, atkWord_, defBand_, defWord_;
    std::shared_ptr<Image> sliding_;  // the banner word on the move

    std::vector<double> floatsStarted_;  // when the floats still near their start began

    ListenerId coinListener_ = 0, followListener_ = 0;
    Lifetime life_;
};

}  // namespace vz
