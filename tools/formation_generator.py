import math, os
# Writes the shipped formation files; run it from anywhere: python3 tools/formation_generator.py
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'formations')
ROLES = [(1,'Goalie','C'),(2,'CenterBack','S'),(3,'CenterBack','M2'),(4,'SideBack','S'),(5,'SideBack','M4'),
         (6,'DefensiveHalf','C'),(7,'OffensiveHalf','S'),(8,'OffensiveHalf','M7'),(9,'SideForward','S'),
         (10,'SideForward','M9'),(11,'CenterForward','C')]
MIRROR = {3:2,5:4,8:7,10:9}
SIDE = {2:3,4:5,7:8,9:10}
PL, PW = 52.5, 34.0
AREA_X, AREA_Y = 36.0, 20.16

def clamp(v, lo, hi): return max(lo, min(hi, v))

# Shape with the ball at the centre and how each line follows the ball:
# unum: (home_x, home_y, follow_x, follow_y, min_x, max_x)  (side players on y < 0)
SHAPE = {
    2: (-15.0, -6.5, 0.50, 0.25, -44.0, 8.0),
    4: (-13.0, -19.0, 0.50, 0.40, -43.0, 10.0),
    6: (-4.0, 0.0, 0.55, 0.35, -36.0, 24.0),
    7: (4.0, -11.0, 0.55, 0.35, -28.0, 32.0),
    9: (12.0, -22.0, 0.55, 0.35, -18.0, 42.0),
    11: (15.0, 0.0, 0.55, 0.30, -12.0, 43.0),
}

def shape_pos(u, b, shift=0.0, spread=1.0):
    hx, hy, ax, ay, mn, mx = SHAPE[u]
    x = clamp(hx + shift + ax * b[0], mn + shift, mx + shift)
    # Wingers keep 2 m inside the side backs' touch-line limit so that the two never meet.
    ylim = 30.0 if u == 9 else 32.0
    y = clamp(hy * spread + ay * b[1], -ylim, ylim)
    return (x, y)

def goalie_normal(b):
    return (-50.0 + max(0.0, b[0] + PL) * 0.04, b[1] * 0.1)

def goalie_guard(b):
    gx, gy = -PL, 0.0
    dx, dy = b[0] - gx, b[1] - gy
    d = math.hypot(dx, dy)
    if d < 1e-6: dx, dy, d = 1.0, 0.0, 1.0
    r = clamp(0.12 * d, 2.0, 10.0)
    x, y = gx + dx / d * r, gy + dy / d * r
    return (max(x, -51.5), clamp(y, -6.0, 6.0))

def in_our_area(b): return b[0] < -AREA_X - 1e-9 and abs(b[1]) < AREA_Y - 1e-9

def push_out(p, b, R, xlim=(-52.0, 52.0), ylim=(-33.0, 33.0)):
    dx, dy = p[0] - b[0], p[1] - b[1]
    d = math.hypot(dx, dy)
    if d >= R: return p
    base = math.atan2(dy, dx) if d > 1e-9 else math.pi
    # Turn away from the original direction until the circle point is on the pitch; of two
    # candidates at the same turn take the one nearer the long axis (keeps mirrored balls mirrored).
    for k in range(0, 91):
        cands = []
        for s in ((1,) if k == 0 else (1, -1)):
            a = base + s * math.radians(2 * k)
            q = (b[0] + R * math.cos(a), b[1] + R * math.sin(a))
            if xlim[0] <= q[0] <= xlim[1] and ylim[0] <= q[1] <= ylim[1]:
                cands.append(q)
        if cands:
            return min(cands, key=lambda q: (round(abs(q[1]), 9), -q[0]))
    raise RuntimeError('no room for %s around %s' % (p, b))

def grid(xs, ys): return [(x, y) for x in xs for y in ys]

def mirror(p): return (p[0], -p[1])

class Model:
    """Positions of all 11 for ball b, computed for y >= 0; mirrors via the side model at (bx, -by)."""
    def __init__(self, field_fn, post=None):
        self.field_fn = field_fn   # (u, b) -> desired pos for u in S/C
        self.post = post           # (u, b, p) -> adjusted pos
    def raw(self, u, b):
        p = self.field_fn(u, b)
        return self.post(u, b, p) if self.post else p
    def __call__(self, b):
        pos = {}
        for u in (1, 2, 4, 6, 7, 9, 11): pos[u] = self.raw(u, b)
        return pos
    def mirrors(self, b):
        # mirror player m at ball b = mirror of side player s at ball (bx, -by)
        out = {}
        for s, m in SIDE.items():
            out[m] = mirror(self.raw(s, mirror(b)))
        return out

def all_positions(model, b):
    pos = model(b)
    pos.update(model.mirrors(b))
    return pos

def check_rows(name, model, balls, dist=None, keep_out=None):
    worst = 1e9
    for b in balls:
        pos = all_positions(model, b)
        us = sorted(pos)
        for u in us:
            x, y = pos[u]
            assert abs(x) <= PL and abs(y) <= PW, (name, b, u, pos[u])
        for i in us:
            for j in us:
                if i < j:
                    dd = math.dist(pos[i], pos[j])
                    if dd < 2.0: print('  close %s ball %s: %d-%d %.2f' % (name, b, i, j, dd))
        if dist is not None:
            for u in us:
                if dist.get('skip_goalie_in_area') and u == 1 and in_our_area(b): continue
                worst = min(worst, math.dist(pos[u], b))
    if dist is not None: print('  %s: min distance to ball at samples %.2f' % (name, worst))

def seg_dist(a, b):
    """Distance from the origin to the segment a-b."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 < 1e-12 else clamp(-(a[0] * dx + a[1] * dy) / l2, 0.0, 1.0)
    return math.hypot(a[0] + t * dx, a[1] + t * dy)

def hull_dist(pts):
    """Distance from the origin to the convex hull of up to four points (0 when inside)."""
    n = len(pts)
    d = min(seg_dist(pts[i], pts[j]) for i in range(n) for j in range(i + 1, n)) if n > 1 \
        else math.hypot(*pts[0])
    # The origin inside one of the triangles means it is inside the hull.
    for i in range(n):
        for j in range(i + 1, n):
            for k in range(j + 1, n):
                a, b, c = pts[i], pts[j], pts[k]
                if abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) < 1e-12: continue
                s1 = (b[0] - a[0]) * (-a[1]) - (b[1] - a[1]) * (-a[0])
                s2 = (c[0] - b[0]) * (-b[1]) - (c[1] - b[1]) * (-b[0])
                s3 = (a[0] - c[0]) * (-c[1]) - (a[1] - c[1]) * (-c[0])
                if (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0):
                    return 0.0
    return d

def check_cells(name, model, xs, ys, region, dist=9.5, spacing=2.2):
    """Checks every blend, not only the samples: on a rectangular grid each cell is split into two
    triangles along either diagonal, and a blend is a convex combination of the cell's corners.
    The player-to-ball offset and the player-to-player difference blend the same way, so keeping
    the convex hull of the four corner values clear of a disc keeps every blend in the cell clear."""
    pos = {b: all_positions(model, b) for b in grid(xs, ys)}
    worst_d, worst_s, bad = 1e9, 1e9, 0
    for i in range(len(xs) - 1):
        for j in range(len(ys) - 1):
            corners = [(xs[i], ys[j]), (xs[i + 1], ys[j]), (xs[i], ys[j + 1]), (xs[i + 1], ys[j + 1])]
            mid = ((xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2)
            if not region(mid): continue
            for u in range(1, 12):
                d = hull_dist([(pos[c][u][0] - c[0], pos[c][u][1] - c[1]) for c in corners])
                worst_d = min(worst_d, d)
                if d < dist:
                    bad += 1
                    if bad <= 5: print('  %s: cell %s player %d %.2f m from the ball' % (name, corners[0], u, d))
                for v in range(u + 1, 12):
                    d = hull_dist([(pos[c][u][0] - pos[c][v][0], pos[c][u][1] - pos[c][v][1]) for c in corners])
                    worst_s = min(worst_s, d)
                    if d < spacing:
                        bad += 1
                        if bad <= 5: print('  %s: cell %s players %d-%d %.2f m apart' % (name, corners[0], u, v, d))
    print('  %s: blends keep %.2f m from the ball and %.2f m between players (%d faults)'
          % (name, worst_d, worst_s, bad))
    return bad

def fmt(v):
    s = '%.2f' % v
    s = s.rstrip('0').rstrip('.') if '.' in s else s
    return '0' if s in ('-0', '') else s

def write_dt(fname, title, lines, model, balls):
    with open(os.path.join(OUT, fname), 'w') as f:
        f.write('Formation DelaunayTriangulation\n')
        for l in lines: f.write('# ' + l + '\n')
        f.write('Roles\n')
        for u, r, m in ROLES: f.write('%d %s %s\n' % (u, r, m))
        f.write('End\n')
        f.write('# ball_x ball_y, then x y of players 1..11 ("- -": mirror of the side partner)\n')
        f.write('Points %d\n' % len(balls))
        for b in balls:
            pos = model(b)
            toks = [fmt(b[0]), fmt(b[1])]
            for u in range(1, 12):
                if u in MIRROR: toks += ['-', '-']
                else: toks += [fmt(pos[u][0]), fmt(pos[u][1])]
            f.write(' '.join(toks) + '\n')
        f.write('End\n')

def write_static(fname, lines, pos):
    with open(os.path.join(OUT, fname), 'w') as f:
        f.write('Formation Static\n')
        for l in lines: f.write('# ' + l + '\n')
        f.write('Roles\n')
        for u, r, m in ROLES: f.write('%d %s %s\n' % (u, r, m))
        f.write('End\n')
        for u in range(1, 12):
            if u in MIRROR: f.write('%d - -\n' % u)
            else: f.write('%d %s %s\n' % (u, fmt(pos[u][0]), fmt(pos[u][1])))

# Ball grids. Grid lines on the penalty-area edges keep the area's samples in cells of their own.
NORMAL_X = [-52.5, -36, -18, 0, 18, 36, 52.5]
NORMAL_Y = [-34, -17, 0, 17, 34]
DENSE_X = [-51.5, -44, -36, -27, -18, -9, 0, 9, 18, 27, 36, 44, 51.5]
DENSE_Y = [-33, -27, -20.16, -10, 0, 10, 20.16, 27, 33]

def field(shift=0.0, spread=1.0, goalie=goalie_normal):
    def fn(u, b):
        if u == 1: return goalie(b)
        return shape_pos(u, b, shift, spread)
    return fn

def away_from_ball(R, goalie_free_in_area=False):
    def post(u, b, p):
        if u == 1 and goalie_free_in_area and in_our_area(b): return p
        return push_out(p, b, R)
    return post

def emit_dt(fname, lines, model, xs, ys, dist=None, region=None):
    balls = grid(xs, ys)
    check_rows(fname, model, balls, dist)
    if region is not None: check_cells(fname, model, xs, ys, region)
    write_dt(fname, None, lines, model, balls)

def shove(R, advance=(11,), goalie_free_in_area=False, lim=52.0):
    """Keeps a player R from the ball by moving it straight along x: behind the ball (towards
    our goal) for most, ahead of it for the players in `advance`. Moving along x only makes the
    positions change smoothly when a player passes across the ball's line, so that the blends
    between samples stay clear of the ball too."""
    def post(u, b, p):
        if u == 1 and goalie_free_in_area and in_our_area(b): return p
        rx, ry = p[0] - b[0], p[1] - b[1]
        if abs(ry) >= R: return p
        s = math.sqrt(R * R - ry * ry)
        if u in advance:
            if rx >= s: return p
            x = b[0] + s
        else:
            if rx <= -s: return p
            # The further ahead a player stood, the deeper it drops, so that two players
            # stepping back on the same line do not meet.
            x = b[0] - s - min(6.0, 0.5 * (rx + s))
        x = clamp(x, -lim, lim)
        if math.hypot(x - b[0], ry) >= R - 1e-9: return (x, p[1])
        # No room between the ball and the goal line: go round the ball instead.
        return push_out(p, b, R)
    return post

def fixed(table):
    """Positions that ignore the ball's x: table u -> (x, y0, follow_y)."""
    def fn(u, b):
        x, y0, fy = table[u]
        return (x, y0 + fy * b[1])
    return fn

def main():
    R = 12.0
    # 1. before kick-off: fixed, in our half, 10.15 m+ from the centre (the players circle 1 m around it).
    bko = {1: (-50, 0), 2: (-20, -6), 4: (-17, -19), 6: (-16.5, 0), 7: (-8, -9),
           9: (-2, -20), 11: (-11, 0)}
    for s, m in SIDE.items(): bko[m] = mirror(bko[s])
    for u, p in bko.items():
        assert p[0] <= -2 and math.hypot(*p) >= 11.0, (u, p)
    write_static('before-kick-off.conf', [
        'Before kick-off and after a goal: the shape the players teleport to (move), fixed.',
        'Everyone in our half and at least 11 m from the centre spot: outside the centre circle',
        '(9.15 m) even while the players circle 1 m around their point.'], bko)

    # 2. normal play.
    emit_dt('normal-formation.conf', [
        'Play on: 4-1-2-3. Back line 2-5 (2, 3 centre backs; 4, 5 side backs), 6 holding midfielder,',
        '7, 8 attacking midfielders, 9, 10 wingers, 11 centre forward. The lines follow the ball by',
        'about half its displacement; the goalie keeps to its goal.'],
        Model(field()), NORMAL_X, NORMAL_Y)
    # 3. the goalie's own play-on shape (only player 1 uses it).
    emit_dt('goalie-formation.conf', [
        'Play on, read by the goalie only: it stands on the line from the goal centre to the ball,',
        '2 to 10 m out, within 6 m of the goal axis. The field players are those of the normal shape.'],
        Model(field(goalie=goalie_guard)), NORMAL_X, NORMAL_Y)

    # 4. their goal kick: everyone outside their penalty area (x <= 34 inside |y| < 22).
    gk_opp = {1: (-40, 0, 0.05), 2: (-2, -7, 0.1), 4: (0, -20, 0.1), 6: (12, 0, 0.2),
              7: (22, -12, 0.2), 9: (32, -25, 0.1), 11: (33, 0, 0.3)}
    emit_dt('goal-kick-opp.conf', [
        'Their goal kick: a high block, every player outside their penalty area, shifted with the',
        'side of the ball.'],
        Model(fixed(gk_opp)), [36, 47, 52.5], [-20.16, -9.16, 0, 9.16, 20.16])
    # 5. our goal kick.
    gk_our = {1: (-49.5, 0, 0.9), 2: (-40, -16, 0.15), 4: (-30, -29, 0.1), 6: (-25, 0, 0.25),
              7: (-14, -13, 0.2), 9: (-2, -25, 0.15), 11: (2, 0, 0.2)}
    emit_dt('goal-kick-our.conf', [
        'Our goal kick: the centre backs wide inside our area (the opponents must leave it), the',
        'side backs and midfield spread for the second ball.'],
        Model(fixed(gk_our)), [-52.5, -47, -36], [-20.16, -9.16, 0, 9.16, 20.16])
    # 6. their goalie holds the ball: the goal-kick block, kept 12 m from the ball.
    emit_dt('goalie-catch-opp.conf', [
        'Their goalie holds the ball in their area: the goal-kick block, a player near the ball',
        'stepping back towards our goal to stay 12 m from it (9.15 m is required).'],
        Model(fixed(gk_opp), shove(R, advance=())), [36, 44, 52.5], [-20.16, -10, 0, 10, 20.16],
        dist={}, region=lambda b: b[0] > AREA_X and abs(b[1]) < AREA_Y)
    # 7. our goalie holds the ball.
    def gc_our(u, b):
        table = {2: (-34, -15, 0.2), 4: (-24, -28, 0.1), 6: (-20, 0, 0.25), 7: (-8, -14, 0.2),
                 9: (2, -26, 0.1), 11: (6, 0, 0.2)}
        if u == 1: return (clamp(b[0], -52.0, -37.0), clamp(b[1], -19.0, 19.0))
        x, y0, fy = table[u]
        return (x + 0.3 * (b[0] + 44.0), y0 + fy * b[1])
    emit_dt('goalie-catch-our.conf', [
        'Our goalie holds the ball: the team opens up for its throw or kick; the goalie\'s point is',
        'the ball.'],
        Model(gc_our), [-52.5, -44, -36], [-20.16, -10, 0, 10, 20.16])

    # 8. our kick-in and corner kick.
    emit_dt('kickin-our-formation.conf', [
        'Our kick-in and corner kick: the play-on shape 4 m further up.'],
        Model(field(shift=4.0)), NORMAL_X, NORMAL_Y)
    # 9. every set play of theirs without a file of its own.
    emit_dt('setplay-opp-formation.conf', [
        'Their kick-in, corner kick, kick-off, free kick and every other set play of theirs: the',
        'play-on shape 3 m further back. A player nearer than 12 m to a sample ball steps straight',
        'back towards our goal (the centre forward forwards), or round the ball when the goal line',
        'leaves no room: 9.15 m is required. Inside our penalty area, where none of these restarts',
        'is taken, the goalie stays in its goal.'],
        Model(field(shift=-3.0, goalie=goalie_guard), shove(R, goalie_free_in_area=True)),
        DENSE_X, DENSE_Y, dist={'skip_goalie_in_area': True}, region=lambda b: not in_our_area(b))
    # 10. our other set plays.
    emit_dt('setplay-our-formation.conf', [
        'Our kick-off, free kick and other set plays: the play-on shape 3 m further up.'],
        Model(field(shift=3.0)), NORMAL_X, NORMAL_Y)
    # 11. their indirect free kick, our back pass.
    emit_dt('indirect-freekick-opp-formation.conf', [
        'Their indirect free kick and our back pass (the ball may lie in our area): the play-on',
        'shape 4 m further back; every player, goalie included, keeps 12 m from a sample ball as',
        'in setplay-opp-formation.conf.'],
        Model(field(shift=-4.0, goalie=goalie_guard), shove(R)), DENSE_X, DENSE_Y, dist={},
        region=lambda b: True)
    # 12. our indirect free kick, their back pass.
    emit_dt('indirect-freekick-our-formation.conf', [
        'Our indirect free kick and their back pass (the ball may lie in their area): the play-on',
        'shape 4 m further up, so that a second attacker is near to touch the ball.'],
        Model(field(shift=4.0)), NORMAL_X, NORMAL_Y)

main()
