// Chapter numbers in words and in Roman numerals, as the book's headings
// write them. Kept behind this one module so the import reads numbers
// exactly as the publishing side writes them.

const UNITS = ['', 'One', 'Two', 'Three', 'Four', 'Five', 'Six', 'Seven', 'Eight', 'Nine', 'Ten', 'Eleven', 'Twelve', 'Thirteen', 'Fourteen', 'Fifteen', 'Sixteen', 'Seventeen', 'Eighteen', 'Nineteen'];
const TENS = ['', '', 'Twenty', 'Thirty', 'Forty', 'Fifty', 'Sixty', 'Seventy', 'Eighty', 'Ninety'];

export function numberToWords(n: number): string {
  if (n >= 100) {
    const rest = n % 100;
    return `${numberToWords(Math.floor(n / 100))} Hundred${rest > 0 ? ` ${numberToWords(rest)}` : ''}`;
  }
  if (n < 20) return UNITS[n] ?? '';
  const units = n % 10;
  return `${TENS[Math.floor(n / 10)] ?? ''}${units > 0 ? `-${UNITS[units] ?? ''}` : ''}`;
}

const ROMAN: [number, string][] = [[1000, 'M'], [900, 'CM'], [500, 'D'], [400, 'CD'], [100, 'C'], [90, 'XC'], [50, 'L'], [40, 'XL'], [10, 'X'], [9, 'IX'], [5, 'V'], [4, 'IV'], [1, 'I']];

export function toRoman(n: number): string {
  let rest = n;
  let out = '';
  for (const [value, letters] of ROMAN) {
    while (rest >= value) { out += letters; rest -= value; }
  }
  return out;
}
