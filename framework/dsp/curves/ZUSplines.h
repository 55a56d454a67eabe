// Interpolation for smooth curves in plug-in GUIs: Catmull-Rom (plain and on a closed polar
// curve), B-splines on an open uniform knot vector, Bezier curves of any degree, and a natural
// cubic spline through four unevenly spaced points.
#pragma once

#include "framework/dsp/support/ZUDspBase.h"

// Value between p[1] (t = 0) and p[2] (t = 1).
ZEFRA_DSP_API float CatmullSpline(const float* p, double t);
// Point at the angle on the closed curve through four (radius h, angle v) control points
// around it; angle 0 lies on the positive v axis and angles grow towards negative h.
ZEFRA_DSP_API ZCPoint2D<float> CatmullCirclePoint(const ZCPoint2D<float>* control, double angle);

// Fills n + t + 1 knots of an open uniform knot vector (n: index of the last control point).
ZEFRA_DSP_API void SplineKnots(int* knots, int n, int t);
// Cox-de Boor basis function N(k, t) at v.
ZEFRA_DSP_API double SplineBlend(int k, int t, const int* knots, double v);
ZEFRA_DSP_API void SplinePoint(const int* knots, int n, int t, double v, const ZCPoint2D<float>* control,
                               ZCPoint2D<float>* result);
// Writes r points along the curve; the last is control point n. Nothing when r is below 1.
ZEFRA_DSP_API void SplineCurve(const ZCPoint2D<float>* control, int n, const int* knots, int t,
                               ZCPoint2D<float>* result, int r);

// Natural cubic spline through four points with increasing h, evaluated at x.
ZEFRA_DSP_API float NonUniformXDistSpline_RUX(const ZCPoint2D<float>* points, float x);
// Bezier curve of degree n (n + 1 control points) at mu; (0, 0) for a negative degree.
ZEFRA_DSP_API ZCPoint2D<float> Bezier(const ZCPoint2D<float>* control, int n, double mu);
