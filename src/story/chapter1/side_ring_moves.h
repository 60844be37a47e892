/*
 * Maps each move of a side ring to the range of sprite frames that shows it. A SideState value
 * picks the move, SideRingFrames::of turns it into a start and end frame, and the two constant
 * tables hold those numbers for the left and the right ring. The enum's order and the rows inside
 * of() must agree, since the state itself is the index.
 */
#pragma once

// The eight moves of the dream catcher's side rings, and where each lies in their sprites.

namespace vm {

// As the level's map keeps it: the moves, and then the four ways to rest.
enum SideState {
    // Counts from 0, and the eight moves must stay first and in this order: their values index the
    // rows in of().
    back_to_front_on_right_side,
    front_to_back_on_right_side,
    back_to_front_on_left_side,
    front_to_back_on_left_side,
    front_moving_to_left,
    front_moving_to_right,
    back_moving_to_left,
    back_moving_to_right,
    // Value 8, the first state with no frames in of().
    left_front,
    left_back,
    right_front,
    right_back,
    // Comes to 12 only while it stays last, so a new state goes above it.
    side_state_count,  // not a state: how many there are
};

// In both tables the start is below the end: opposite moves have ranges of their own, not one
// range reversed.
struct MoveFrames {
    int start_frame;
    int end_frame;
};

// The fields run in another order than SideState, which of() sorts out. Designated initializers
// must follow the declaration order, so moving a field here means moving it in both tables too.
struct SideRingFrames {
    int front_moving_to_left_start_frame, front_moving_to_left_end_frame;
    int back_moving_to_right_start_frame, back_moving_to_right_end_frame;
    int back_moving_to_left_start_frame, back_moving_to_left_end_frame;
    int front_moving_to_right_start_frame, front_moving_to_right_end_frame;
    int back_to_front_on_right_side_start_frame, back_to_front_on_right_side_end_frame;
    int front_to_back_on_right_side_start_frame, front_to_back_on_right_side_end_frame;
    int front_to_back_on_left_side_start_frame, front_to_back_on_left_side_end_frame;
    int back_to_front_on_left_side_start_frame, back_to_front_on_left_side_end_frame;

    // Takes only the eight moves, 0 to 7. A resting state would read past the array, so callers
    // must rule it out first. For example, front_moving_to_left is 4, and on the left ring row 4
    // gives frames 0 to 20.
    constexpr MoveFrames of(int move) const {
        const MoveFrames by_state[] = {
            {back_to_front_on_right_side_start_frame, back_to_front_on_right_side_end_frame},
            {front_to_back_on_right_side_start_frame, front_to_back_on_right_side_end_frame},
            {back_to_front_on_left_side_start_frame, back_to_front_on_left_side_end_frame},
            {front_to_back_on_left_side_start_frame, front_to_back_on_left_side_end_frame},
            {front_moving_to_left_start_frame, front_moving_to_left_end_frame},
            {front_moving_to_right_start_frame, front_moving_to_right_end_frame},
            {back_moving_to_left_start_frame, back_moving_to_left_end_frame},
            {back_moving_to_right_start_frame, back_moving_to_right_end_frame},
        };
        return by_state[move];
    }
};

// Neighbouring ranges may share a frame, as 20 ends one move and starts the next, and lengths
// differ: 81 to 100, but 100 to 121.
inline constexpr SideRingFrames left_ring_frames{
    .front_moving_to_left_start_frame = 0,
    .front_moving_to_left_end_frame = 20,
    .back_moving_to_right_start_frame = 20,
    .back_moving_to_right_end_frame = 40,
    .back_moving_to_left_start_frame = 41,
    .back_moving_to_left_end_frame = 61,
    .front_moving_to_right_start_frame = 61,
    .front_moving_to_right_end_frame = 81,
    .back_to_front_on_right_side_start_frame = 81,
    .back_to_front_on_right_side_end_frame = 100,
    .front_to_back_on_right_side_start_frame = 100,
    .front_to_back_on_right_side_end_frame = 121,
    .front_to_back_on_left_side_start_frame = 122,
    .front_to_back_on_left_side_end_frame = 142,
    .back_to_front_on_left_side_start_frame = 142,
    .back_to_front_on_left_side_end_frame = 162,
};

// The left ring's mirror image.
inline constexpr SideRingFrames right_ring_frames{
    .front_moving_to_left_start_frame = 61,
    .front_moving_to_left_end_frame = 81,
    .back_moving_to_right_start_frame = 41,
    .back_moving_to_right_end_frame = 61,
    .back_moving_to_left_start_frame = 20,
    .back_moving_to_left_end_frame = 40,
    .front_moving_to_right_start_frame = 0,
    .front_moving_to_right_end_frame = 20,
    .back_to_front_on_right_side_start_frame = 142,
    .back_to_front_on_right_side_end_frame = 162,
    .front_to_back_on_right_side_start_frame = 122,
    .front_to_back_on_right_side_end_frame = 142,
    .front_to_back_on_left_side_start_frame = 100,
    .front_to_back_on_left_side_end_frame = 121,
    .back_to_front_on_left_side_start_frame = 81,
    .back_to_front_on_left_side_end_frame = 100,
};

}  // namespace vm
