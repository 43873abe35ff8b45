# SPDX-License-Identifier: GPL-3.0-or-later
"""qorvel's other forms against its default, its peak memory on long records, and its
start-up; see cli.sh."""
import random, statistics, subprocess, sys, time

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
# 100,000 lines of operands of 60 significant digits, exponents from -400 to +400.
rng = random.Random(60)
def sixty_digits():
    digits = rng.choice('123456789') + ''.join(rng.choice('0123456789') for _ in range(59))
    return f"{rng.choice(['', '-'])}{digits[:3]}.{digits[3:]}e{rng.randint(-400, 400)}"
long_input = f'{work}/sixty-digits.tsv'
with open(long_input, 'w') as sixty:
    for _ in range(100000):
        sixty.write('\t'.join(sixty_digits() for _ in range(8)) + '\n')

def seconds(argv, path):
    with open(path, 'rb') as stdin:
        start = time.perf_counter()
        status = subprocess.run(argv, stdin=stdin, stdout=subprocess.DEVNULL).returncode
        took = time.perf_counter() - start
    if status != 0:
        sys.exit(f'{argv} exited with {status}')
    return took

forms = {'default': ([qorvel], plain_input),
         'file as argument': ([qorvel, plain_input], '/dev/null'),
         'exact': ([qorvel, '--exact'], plain_input),
         'locale=de_DE': ([qorvel, '--locale=de_DE'], german_input),
         'alphabetic': ([qorvel, '-a'], symbols_input)}
times = {name: [] for name in forms}
for r in range(rounds):
    for name in (list(forms) if r % 2 == 0 else reversed(list(forms))):
        times[name].append(seconds(*forms[name]))
default = lines / statistics.median(times['default'])
for name in forms:
    rate = lines / statistics.median(times[name])
    print(f'{name}: lines_per_s={rate:.0f} of_default={rate / default:.2f} '
          f'time_of_default={default / rate:.2f}')
sixty = statistics.median(seconds([qorvel, '--exact'], long_input) for _ in range(rounds))
print(f'exact, 60 digits, exponents to 400: lines_per_s={100000 / sixty:.0f}')

# Peak memory on one long record, by the batch tool's peak program (a process of its own each):
# a 100 MiB symbol, a 100 MiB numeric line, a 10 MiB quoted CSV field.
def peak_mib(argv, path):
    with open(path, 'rb') as stdin:
        done = subprocess.run([f'{work}/peak', *argv], stdin=stdin, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, text=True)
    return int(done.stderr.rsplit('peak_kib=', 1)[1]) / 1024
long_records = {
    '-a, one 100 MiB symbol': ([qorvel, '-a'], 'a' * (100 << 20) + '\tb\tc\td\te\tf\tg\th\n'),
    'numeric, one 100 MiB line': ([qorvel], '0' * (100 << 20) + '1 2 3 4 5 6 7 8\n'),
    '--csv --append, one 10 MiB quoted field':
        ([qorvel, '--csv', '--append', '-f', '2-9'], '"' + 'x,' * (5 << 20) + '",1,2,3,4,5,6,7,8\n'),
}
path = f'{work}/long.txt'
for name, (argv, text) in long_records.items():
    with open(path, 'w') as long_file:
        long_file.write(text)
    print(f'peak memory, {name}: peak_mib={peak_mib(argv, path):.1f} '
          f'record_mib={len(text) / (1 << 20):.1f} '
          f'one_product_mib={peak_mib([qorvel, "1", "2", "3", "4", "5", "6", "7", "8"], "/dev/null"):.1f}')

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
