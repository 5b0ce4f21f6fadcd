// Built into one script and run inside the real program's page by the SVG
// drawing benchmark: the steps an SVG picture goes through, as the
// interface takes them.

import { pictureCodec } from '../../src/data/pictures/pictureCodec';
import { drawingOnlySvgBytes } from '../../src/data/pictures/svgDrawing';
import { printableBytes } from '../../src/print/printablePicture';

(globalThis as unknown as { __drawingBenchProbe: unknown }).__drawingBenchProbe = { drawingOnlySvgBytes, pictureCodec, printableBytes };
