// ZCNeighborable<T>: four neighbour links (left, top, right, bottom) that form a keyboard tab ring;
// the links are not owned and null (0 for plain numbers) means no neighbour.
#pragma once

enum ENeighbors
{
    eLeft = 0,
    eTop = 1,
    eRight = 2,
    eBottom = 3
};

template <typename T> class ZCNeighborable
{
public:
    ZCNeighborable() { ZCNeighborable::Reset(); }
    ZCNeighborable(const ZCNeighborable& other) = default;
    ZCNeighborable& operator=(const ZCNeighborable& other) = default;
    virtual ~ZCNeighborable() = default;

    // All four links become null.
    virtual void Reset()
    {
        for (T& n : m_Neighbors)
            n = T();
    }

    // A direction outside 0 to 3 has no neighbour and takes none.
    T GetNeighbor(ENeighbors direction) const
    {
        return IsDirection(direction) ? m_Neighbors[direction] : T();
    }
    void SetNeighbor(ENeighbors direction, T neighbor)
    {
        if (IsDirection(direction))
            m_Neighbors[direction] = neighbor;
    }

private:
    static bool IsDirection(ENeighbors direction) { return direction >= eLeft && direction <= eBottom; }

    T m_Neighbors[4];
};
