#!/usr/bin/python3
# Reads the program's windows over the AT-SPI accessibility bus, as a screen
# reader (Orca) does, and compares them with what each control must report:
# role, name, description, states, labelled-by relation, value, extents.
# Run by atspi-tree.sh inside a session bus of its own with the bus launcher
# up; drives the program with xdotool on $DISPLAY.
#
#   atspi_tree.py PROGRAM SAVESTATE SCALE
import subprocess
import sys
import time

import dbus

program, save_state, scale = sys.argv[1], sys.argv[2], int(sys.argv[3])
ACC = 'org.a11y.atspi.Accessible'
STATE_BITS = {1: 'active', 4: 'checked', 8: 'enabled', 11: 'focusable', 12: 'focused', 23: 'selected',
              25: 'showing'}
LABELLED_BY = 2
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print('FAIL: ' + what)


def bus():
    session = dbus.SessionBus()
    address = session.get_object('org.a11y.Bus', '/org/a11y/bus').GetAddress(dbus_interface='org.a11y.Bus')
    return dbus.bus.BusConnection(address)


class Node:
    def __init__(self, connection, name, path):
        self.object = connection.get_object(name, path)
        properties = dbus.Interface(self.object, 'org.freedesktop.DBus.Properties')
        self.name = str(properties.Get(ACC, 'Name'))
        self.description = str(properties.Get(ACC, 'Description'))
        self.role = str(self.object.GetRoleName(dbus_interface=ACC))
        words = self.object.GetState(dbus_interface=ACC)
        self.states = {STATE_BITS[i * 32 + b] for i, w in enumerate(words) for b in range(32)
                       if w & (1 << b) and i * 32 + b in STATE_BITS}
        self.labelled_by = []
        for kind, targets in self.object.GetRelationSet(dbus_interface=ACC):
            if kind == LABELLED_BY:
                self.labelled_by += [Node(connection, n, p).name for n, p in targets]
        try:
            self.extents = tuple(int(v) for v in self.object.GetExtents(
                dbus.UInt32(0), dbus_interface='org.a11y.atspi.Component'))
        except dbus.DBusException:
            self.extents = None
        try:
            value = 'org.a11y.atspi.Value'
            self.value = tuple(float(properties.Get(value, p)) for p in
                               ('CurrentValue', 'MinimumValue', 'MaximumValue'))
        except dbus.DBusException:
            self.value = None
        self.children = [Node(connection, n, p) for n, p in self.object.GetChildren(dbus_interface=ACC)]

    def all(self):
        yield self
        for child in self.children:
            yield from child.all()

    def __repr__(self):
        return '%s %r [%s]' % (self.role, self.name, ' '.join(sorted(self.states)))


def window(caption, wait=5.0):
    """The shown window of the program with this caption, read whole."""
    end = time.time() + wait
    while True:
        connection = bus()
        registry = connection.get_object('org.a11y.atspi.Registry', '/org/a11y/atspi/accessible/root')
        for n, p in registry.GetChildren(dbus_interface=ACC):
            for wn, wp in connection.get_object(n, p).GetChildren(dbus_interface=ACC):
                w = Node(connection, wn, wp)
                if w.name == caption and 'showing' in w.states:
                    return w
        if time.time() > end:
            raise SystemExit('no shown window "%s" over the accessibility bus' % caption)
        time.sleep(0.2)


def find(root, role, name):
    found = [n for n in root.all() if n.role == role and n.name == name]
    check(len(found) >= 1, '%s: a %s named %r' % (root.name, role, name))
    return found[0] if found else None


def expect(root, table):
    for role, name, labelled_by, showing in table:
        node = find(root, role, name)
        if node is None:
            continue
        check(node.labelled_by == ([labelled_by] if labelled_by else []),
              '%r is labelled by %r, not %r' % (node, labelled_by, node.labelled_by))
        check(('showing' in node.states) == showing, '%r shows: %s' % (node, showing))


def one_focus(root):
    focused = [n for n in root.all() if 'focused' in n.states]
    check(len(focused) == 1, '%s: one object has the focus, not %r' % (root.name, focused))
    return focused[0] if focused else None


def hidden_all_the_way_down(node, hidden=False):
    if hidden:
        check('showing' not in node.states, '%r under a hidden object does not show' % node)
    for child in node.children:
        hidden_all_the_way_down(child, hidden or 'showing' not in node.states)


def key(*names):
    for name in names:
        subprocess.run(['xdotool', 'key', name], check=True)
        time.sleep(0.3)


def x_geometry(caption):
    ids = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^%s$' % caption],
                         capture_output=True, text=True).stdout.split()
    out = subprocess.run(['xwininfo', '-id', ids[0]], capture_output=True, text=True).stdout
    field = {line.split(':')[0].strip(): line.split(':')[1].strip() for line in out.splitlines() if ':' in line}
    return (int(field['Absolute upper-left X']), int(field['Absolute upper-left Y']), int(field['Width']),
            int(field['Height']))


PATH_QUESTION = 'Please enter the filename of the file you wish to open:'
run = subprocess.Popen([program, save_state])
try:
    step1 = window('Marlquill')
    if scale == 1:
        expect(step1, [
            ('frame', 'Marlquill', '', True),
            ('text', PATH_QUESTION, PATH_QUESTION, True),
            ('push button', 'Next --->', '', True),
            ('push button', 'Browse...', '', True),
        ])
    else:
        # Every place and size in the screen's pixels, as X has them.
        check(step1.extents == x_geometry('Marlquill'),
              'Step 1 at %r, on the screen at %r' % (step1.extents, x_geometry('Marlquill')))
        field = find(step1, 'text', PATH_QUESTION)
        if field:
            x, y, _, _ = step1.extents
            check(field.extents == (x + 32 * scale, y + 88 * scale, 417 * scale, 21 * scale),
                  'the path field at %r' % (field.extents,))
    one_focus(step1)
    key('Return')  # Next
    time.sleep(1)
    step2 = window('Marlquill')
    check(find(step2, 'label', 'Step 2 ') is not None, 'Step 2 is shown')
    if scale == 1:
        expect(step2, [
            ('property page', 'Money', '', False),
            ('check box', 'Max Out Money', '', False),
            ('property page', 'Main Items', '', False),
            ('list', 'Main Items', '', False),
            ('property page', 'Ball Items', '', True),
            ('list', 'Ball Items', '', True),
            ('page tab', 'Ball Items', '', True),
            ('push button', 'Next --->', '', True),
        ])
        main = find(step2, 'list', 'Main Items')
        if main:
            check(main.description == "Here you can change what 'main items' you have in your list!",
                  'the main list is described by its page: %r' % main.description)
        for quantities in [n for n in step2.all() if n.role == 'list' and n.name == '']:
            check('showing' not in quantities.states, 'a quantity list does not show')
        hidden_all_the_way_down(step2)
    check(one_focus(step2).name == 'Next --->', 'Step 2 opens on Next')
    key('Tab', 'Left', 'Tab', 'Down')  # the strip, Main Items, its list, the first entry
    step2 = window('Marlquill')
    focus = one_focus(step2)
    check(focus is not None and focus.role == 'list' and focus.name == 'Main Items', 'the main list has the focus')
    key('Return')
    time.sleep(1)
    change = window('Change Item')
    if scale == 1:
        expect(change, [
            ('dialog', 'Change Item', '', True),
            ('combo box', 'Item Name:', 'Item Name:', True),
            ('spin box', 'Quantity:', 'Quantity:', True),
            ('push button', '<-- Max', '', True),
            ('push button', 'Save Now!', '', True),
        ])
        spin = find(change, 'spin box', 'Quantity:')
        if spin:
            check(spin.value is not None and spin.value[1:] == (1, 99), 'the quantity from 1 to 99: %r' % (spin.value,))
            check('focusable' in spin.states, 'the quantity takes the focus')
    one_focus(change)
finally:
    run.terminate()
    run.wait(5)
print('%d failed' % len(failures) if failures else 'all as expected')
sys.exit(1 if failures else 0)
