# SPDX-License-Identifier: GPL-3.0-or-later
"""qorvel's other forms against its default, and its start-up; see cli.sh."""
import statistics, subprocess, sys, time

qorvel, baseline, plain_input, rounds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
work = plain_input.rsplit('/', 1)[0]

# The same operands in German form, and lines of single-letter symbols.
german_input = f'{work}/german.tsv'
with open(plain_input) as source, open(german_input, 'w') as german:
    german.write(source.read().replace('.', ','))
lines = sum(1 for _ in open(plain_input))
symbols_input = f'{work}/symbols.tsv'
with open(symbols_input, 'w') as symbols:
    symbols.write('a\tb\tc\td\te\tf\tg\th\n' * lines)

def seconds(argv, path):
    with open(path, 'rb') as stdin:
        start = time.perf_counter()
        status = subprocess.run(argv, stdin=stdin, stdout=subprocess.DEVNULL).returncode
        took = time.perf_counter() - start
    if status != 0:
        sys.exit(f'{argv} exited with {status}')
    return took

forms = {'default': ([qorvel], plain_input),
         'locale=de_DE': ([qorvel, '--locale=de_DE'], german_input),
         'alphabetic': ([qorvel, '-a'], symbols_input)}
times = {name: [] for name in forms}
for r in range(rounds):
    for name in (list(forms) if r % 2 == 0 else reversed(list(forms))):
        times[name].append(seconds(*forms[name]))
default = lines / statistics.median(times['default'])
for name in forms:
    rate = lines / statistics.median(times[name])
    print(f'{name}: lines_per_s={rate:.0f} of_default={rate / default:.2f}')

# One product from the arguments against the bare program, in interleaved batches.
def batch(argv, count=50):
    start = time.perf_counter()
    for _ in range(count):
        subprocess.run(argv, stdout=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - start) / count
product, bare = [], []
for r in range(rounds * 3):
    product.append(batch([qorvel, '1', '2', '3', '4', '5', '6', '7', '8']))
    bare.append(batch([baseline]))
ratio = statistics.median(p / b for p, b in zip(product, bare))
print(f'start-up: product_ms={statistics.median(product) * 1000:.2f} '
      f'bare_ms={statistics.median(bare) * 1000:.2f} ratio={ratio:.2f}')
