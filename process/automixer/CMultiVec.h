// K consecutive vectors treated as one operand, lane i being channel i: a row of N floats, a run
// of N words of a block and a CMultiVec<CFVec8, N / 8> hold the same values in the same order.
#pragma once

#include "process/automixer/CFVec8.h"

template <class V, int K> class CMultiVec
{
public:
    static constexpr int kLanes = K * V::kLanes;

    CMultiVec() {}
    explicit CMultiVec(float s)
    {
        for (int i = 0; i < K; ++i)
            fV[i] = V(s);
    }

    static CMultiVec Load(const float* p)
    {
        CMultiVec r;
        for (int i = 0; i < K; ++i)
            r.fV[i] = V::Load(p + i * V::kLanes);
        return r;
    }
    void Store(float* p) const
    {
        for (int i = 0; i < K; ++i)
            fV[i].Store(p + i * V::kLanes);
    }

    // The lanes as floats: channel i is lane i.
    float* Lanes() { return reinterpret_cast<float*>(fV); }
    const float* Lanes() const { return reinterpret_cast<const float*>(fV); }

    CMultiVec& operator*=(const CMultiVec& b)
    {
        for (int i = 0; i < K; ++i)
            fV[i] *= b.fV[i];
        return *this;
    }

    V fV[K];
};

template <class V, int K> inline CMultiVec<V, K> operator*(const CMultiVec<V, K>& a, const CMultiVec<V, K>& b)
{
    CMultiVec<V, K> r;
    for (int i = 0; i < K; ++i)
        r.fV[i] = a.fV[i] * b.fV[i];
    return r;
}

template <class V, int K> inline CMultiVec<V, K> operator-(const CMultiVec<V, K>& a, const CMultiVec<V, K>& b)
{
    CMultiVec<V, K> r;
    for (int i = 0; i < K; ++i)
        r.fV[i] = a.fV[i] - b.fV[i];
    return r;
}

template <class V, int K>
inline CMultiVec<V, K> MADD(const CMultiVec<V, K>& a, const CMultiVec<V, K>& b, const CMultiVec<V, K>& c)
{
    CMultiVec<V, K> r;
    for (int i = 0; i < K; ++i)
        r.fV[i] = MADD(a.fV[i], b.fV[i], c.fV[i]);
    return r;
}

template <class V, int K>
inline CMultiVec<V, K> MoveGT(const CMultiVec<V, K>& a, const CMultiVec<V, K>& b, const CMultiVec<V, K>& c,
                              const CMultiVec<V, K>& d)
{
    CMultiVec<V, K> r;
    for (int i = 0; i < K; ++i)
        r.fV[i] = MoveGT(a.fV[i], b.fV[i], c.fV[i], d.fV[i]);
    return r;
}

template <class V, int K> inline CMultiVec<V, K> Abs(const CMultiVec<V, K>& a)
{
    CMultiVec<V, K> r;
    for (int i = 0; i < K; ++i)
        r.fV[i] = Abs(a.fV[i]);
    return r;
}
