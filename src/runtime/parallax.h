#pragma once

#include <string>
#include <vector>

#include "platform/world/entity.h"

namespace vm {

using LayerNames = std::vector<std::string>;

// Slides a long room's layers against Tavi's walk, each group at its own pace, while the view scrolls. Walls, walk
// marks and interactive things move with the mid-ground, so a place that the map has at x is at
// x + middleground_offset.
class parallaxa : public Kind<"parallaxa"> {
public:
    void create() override;
    void alarm(int number) override;
    void step() override;

    // Pixels for each step in which she moves, however far.
    double background_far_speed = 0.3;
    double background_speed = 1;
    double middleground_speed = 3;
    double foreground_speed = 6;

    // The shifts so far; negative when she has walked right.
    double background_far_offset = 0;
    double background_offset = 0;
    double middleground_offset = 0;
    double foreground_offset = 0;

    // Applied once, a frame after creation.
    double startbgFarOffSet = 0;
    double startbgOffSet = 0;
    double startmdOffSet = 0;
    double startfgOffSet = 0;

    LayerNames layer_array_bg_far;
    LayerNames layer_array_bg;
    LayerNames layer_array_mg;
    LayerNames layer_array_fg;

    double xview_snap = 0;  // her x when the layers last moved

private:
    void apply_start_shift();
    // -1 to the left, 1 to the right.
    void scroll(double way);
};

// Makes the scroller, with its start shifts. The operations below are fatal without it.
void parallaxa_init(double background, double middleground, double foreground);
void parallaxa_far_bg_start(double shift);
// Each replaces its group's layers.
void parallaxa_add_bg_far_layers(LayerNames layers);
void parallaxa_add_bg_layers(LayerNames layers);
void parallaxa_add_mg_layers(LayerNames layers);
void parallaxa_add_fg_layers(LayerNames layers);
void set_parallaxa_speed(double far_background, double background, double middleground, double foreground);

}  // namespace vm
