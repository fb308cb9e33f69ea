#!/usr/bin/python3
# scipy's curve_fit (MINPACK's Levenberg-Marquardt with a difference-quotient Jacobian) on the
# problem of fit_bench's precise fit: N points (the argument, 4396 by default) of
# a1*exp(-a2*t)+a3*sin(a4*t) with a small ripple, from the same start. Prints one line,
# "<median ms> <function evaluations> <a1> <a2> <a3> <a4>"; without scipy it says so on the
# error stream and exits with 3, so that the benchmark goes on without the comparison. It runs
# under the system's Python, where the Debian package puts scipy.
import statistics
import sys
import time

try:
    import numpy as np
    from scipy.optimize import curve_fit
except ImportError:
    print("precise_fit_scipy: scipy is not installed (Debian: python3-scipy); no comparison",
          file=sys.stderr)
    sys.exit(3)

TRUE = (2.5, 0.3, 1.2, 3.1)
START = (2.0, 0.35, 1.0, 3.0)
REPEATS = 21


def model(t, a1, a2, a3, a4):
    return a1 * np.exp(-a2 * t) + a3 * np.sin(a4 * t)


def main():
    points = int(sys.argv[1]) if len(sys.argv) > 1 else 4396
    t = np.arange(points, dtype=float) * 8.79 / points
    y = model(t, *TRUE) + 0.01 * np.sin(97.0 * t)
    times = []
    for _ in range(REPEATS):
        begin = time.perf_counter()
        values, _, info, _, _ = curve_fit(model, t, y, p0=START, full_output=True)
        times.append(time.perf_counter() - begin)
    print(f"{statistics.median(times) * 1e3:.4f} {info['nfev']} " +
          " ".join(f"{v:.10g}" for v in values))


if __name__ == "__main__":
    main()
