"""settings.xml as the tests write it: the game's own layout, every value as
the text that goes in its attribute."""

import os

TEMPLATE = """<?xml version="1.0" ?>
<settings>
    <resolution width="{width}" height="{height}" windowed="{windowed}" />
    <!-- display options are 'opengl, 'software' or 'software2'. Maybe 'directx' will be available in future.-->
    <display render="{renderer}" />
    <volume sound="{sound}" music="{music}" />
</settings>
"""


def settings_document(renderer, width=640, height=480, windowed="false", sound="0.500000", music="0.150000"):
    return TEMPLATE.format(renderer=renderer, width=width, height=height, windowed=windowed, sound=sound,
                           music=music)


def write_settings_file(folder, renderer, width=640, height=480, windowed="false", sound="0.500000",
                        music="0.150000"):
    """Writes folder/settings.xml (the folder made if need be) and returns the text written."""
    os.makedirs(folder, exist_ok=True)
    text = settings_document(renderer, width, height, windowed, sound, music)
    with open(os.path.join(folder, "settings.xml"), "w") as f:
        f.write(text)
    return text
