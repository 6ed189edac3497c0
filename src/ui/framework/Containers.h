// SPDX-License-Identifier: MIT
#pragma once
// The containers screens are built from: boxes (a column or a row), a grid, a margin and a
// centre. See Container.h for how children are measured.

#include "ui/framework/Container.h"

namespace Velquor {

// Children one after another down a column (vertical) or along a row, separated by
// `separation`. Children marked expand share the spare room along the axis; without any, the
// children sit at the start, centre or end.
class BoxContainer : public Container {
public:
    enum class Align { Begin, Center, End };

    bool vertical = true;
    float separation = 0;
    Align alignment = Align::Begin;

    engine::Vec2 MinimumSize(float width) override;

protected:
    void Arrange(engine::Vec2 size) override;
    std::size_t ParamsHash() const override;

private:
    struct Slot {
        engine::Object* child;
        engine::Vec2 min;  // at the width it gets
        float length;      // along the axis, once the spare room is shared
        bool fill;
    };
    // The children measured for a box `width` wide, along-axis lengths shared out of `length`
    // (0 or less: each keeps its minimum).
    std::vector<Slot> Measure(float width, float length);
};

class VBoxContainer : public BoxContainer {
public:
    VBoxContainer() { vertical = true; }
};

class HBoxContainer : public BoxContainer {
public:
    HBoxContainer() { vertical = false; }
};

// Children in rows of `columns` cells. A column is as wide as its widest child; columns holding
// a child marked expand share the spare width. A row is as high as its highest child.
class GridContainer : public Container {
public:
    int columns = 1;
    float hSeparation = 0;
    float vSeparation = 0;

    engine::Vec2 MinimumSize(float width) override;

protected:
    void Arrange(engine::Vec2 size) override;
    std::size_t ParamsHash() const override;

private:
    struct Tracks {
        std::vector<float> widths, heights;
        float minWidth;
    };
    Tracks Measure(const std::vector<engine::Object*>& children, float width);
    int Columns() const { return columns > 0 ? columns : 1; }
};

// Every child covers the container's rect less the margins (a panel's padding).
class MarginContainer : public Container {
public:
    Margins margins;

    engine::Vec2 MinimumSize(float width) override;

protected:
    void Arrange(engine::Vec2 size) override;
    std::size_t ParamsHash() const override;
};

// Every child at its minimum size, centred.
class CenterContainer : public Container {
public:
    engine::Vec2 MinimumSize(float width) override;

protected:
    void Arrange(engine::Vec2 size) override;
    std::size_t ParamsHash() const override { return 0x43; }
};

}  // namespace Velquor
