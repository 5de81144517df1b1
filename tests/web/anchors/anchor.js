// The anchor page for the browser program's CPU figure (tests/web/performance.mjs): what the game
// cannot do with less, a 480 x 336 canvas shown at the game's size, into which one 40 x 16 or
// 80 x 16 rectangle of new pixels is put every 50 ms (a piece falling down a column, or moving
// across two), and nothing else.
'use strict';

const canvas = document.getElementById('frame');
const context = canvas.getContext('2d');
const scale = Math.max(1, Math.floor(Math.min((window.innerWidth - 32) / 480,
                                              (window.innerHeight - 78) / 336)));
canvas.style.width = 480 * scale + 'px';
canvas.style.height = 336 * scale + 'px';
context.fillStyle = '#000';
context.fillRect(0, 0, 480, 336);

let step = 0;
setInterval(() => {
  const width = step % 2 ? 80 : 40;
  const pixels = new ImageData(width, 16);
  const shade = (step * 37) % 256;
  for (let i = 0; i < pixels.data.length; i += 4) {
    pixels.data[i] = shade;
    pixels.data[i + 1] = 255 - shade;
    pixels.data[i + 2] = (i / 4) % width < 2 ? 255 : 96;
    pixels.data[i + 3] = 255;
  }
  context.putImageData(pixels, 120 + 40 * (step % 6), 16 * (step % 20));
  if (++step === 1) performance.mark('vantorel-first-frame');
}, 50);
